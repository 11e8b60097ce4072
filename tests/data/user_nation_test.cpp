/*
 * Checks how a locale name becomes a nation number, and how that number reaches the profile. The
 * mapping test calls a plain function. The fixture test runs init on both sides of a simulated
 * restart, then compares the live value, the store's current text and its flushed text.
 */
#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "data/user_profile.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

TEST(NationForLocale, LanguagesMapToTheirNation) {
    struct Case {
        const char* locale;
        int nation;
    };
    // The language part decides and its case does not matter: en_US, en_GB and EN_us all give 80.
    // Chinese with a region or script gives 81, the same number as a language without an entry of
    // its own, and names without a language share 84 with Vietnamese.
    const Case cases[] = {
        {"en_US.UTF-8", 80}, {"en_GB", 80},      {"es_ES.UTF-8", 71}, {"ca_ES", 71},     {"eu_ES", 71},
        {"da_DK", 21},       {"fo_FO", 21},      {"lt_LT", 21},       {"be_BY", 63},     {"ru_RU.KOI8-R", 63},
        {"af_ZA", 70},       {"ar_EG", 79},      {"bg_BG", 10},       {"cs_CZ", 20},     {"nl_NL", 51},
        {"et_EE", 26},       {"fi_FI", 26},      {"fr_CA", 27},       {"de_AT", 29},     {"el_GR", 31},
        {"he_IL", 38},       {"iw_IL", 38},      {"hu_HU", 32},       {"is_IS", 37},     {"id_ID", 34},
        {"it_IT", 39},       {"ja_JP.eucJP", 41}, {"ko_KR", 42},      {"lv_LV", 4},      {"nb_NO", 55},
        {"nn_NO", 55},       {"no_NO", 55},      {"pl_PL", 59},       {"pt_BR", 60},     {"ro_RO", 62},
        {"sr_RS@latin", 18}, {"hr_HR", 18},      {"sh", 18},          {"sk_SK", 68},     {"sl_SI", 69},
        {"sv_SE", 72},       {"th_TH", 74},      {"tr_TR", 77},       {"uk_UA", 78},     {"vi_VN", 84},
        {"EN_us", 80},
        // Chinese counts as itself only when no script can be told.
        {"zh", 15},          {"zh.UTF-8", 15},   {"zh_CN.UTF-8", 81}, {"zh_TW", 81},     {"zh_HK", 81},
        {"zh_SG", 81},       {"zh-Hans", 81},    {"zh-Hant-TW", 81},
        // No language the platform can tell.
        {"", 84},            {"C", 84},          {"POSIX", 84},       {"C.UTF-8", 84},
        // Any other language.
        {"hi_IN", 81},       {"ms_MY", 81},      {"xx", 81},
    };
    for (const auto& c : cases) EXPECT_EQ(NationDetection::nationForLocale(c.locale), c.nation) << c.locale;
}

using NationDetectionTest = fixtures::ProfileTest;

TEST_F(NationDetectionTest, FirstRunNationComesFromTheSystemLanguageWithoutAFlush) {
    // The locale has to be injected before init, because init detects the language when no nation
    // is stored yet.
    NationDetection::injectSystemLocale(std::string("de_DE.UTF-8"));
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::userProfile->nation, 29);
    EXPECT_EQ(store.flushedString("nationID"), "29");

    // A later change of the language changes nothing, and detecting again is not flushed.
    NationDetection::injectSystemLocale(std::string("fr_FR"));
    restartProcess();
    ProfileManager::init();
    EXPECT_EQ(ProfileManager::userProfile->nation, 29);
    // A direct call ignores the stored nation and overwrites it. Only the current text moves to
    // 27; the flushed text stays at 29 until something flushes the store.
    NationDetection::detectLanguage();
    EXPECT_EQ(ProfileManager::userProfile->nation, 27);
    EXPECT_EQ(store.getString("nationID"), "27");
    EXPECT_EQ(store.flushedString("nationID"), "29");
}

} // namespace
} // namespace vantorel
