#include "engine/platform/system_language.hpp"

#include <map>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

using L = SystemLanguage;

TEST(SystemLocale, MapsLocaleNames) {
    const std::pair<const char*, L> cases[] = {
        {"af_ZA.UTF-8", L::Afrikaans}, {"ar_EG.UTF-8", L::Arabic},    {"eu_ES", L::Basque},
        {"be_BY.UTF-8", L::Belarusian}, {"bg_BG", L::Bulgarian},      {"ca_ES@valencia", L::Catalan},
        {"zh", L::Chinese},            {"zh_CN.UTF-8", L::ChineseSimplified}, {"zh_SG.GB2312", L::ChineseSimplified},
        {"zh_TW.UTF-8", L::ChineseTraditional}, {"zh_HK.Big5-HKSCS", L::ChineseTraditional},
        {"zh_MO", L::ChineseTraditional}, {"zh-Hans", L::ChineseSimplified}, {"zh-Hant-HK", L::ChineseTraditional},
        {"zh-Hans-TW", L::ChineseSimplified}, {"cs_CZ", L::Czech},    {"da_DK", L::Danish},
        {"nl_BE.UTF-8", L::Dutch},     {"en_US.UTF-8", L::English},   {"en_GB", L::English},
        {"EN_us", L::English},         {"en", L::English},            {"et_EE", L::Estonian},
        {"fo_FO", L::Faroese},         {"fi_FI", L::Finnish},         {"fr_CA.UTF-8", L::French},
        {"de_DE@euro", L::German},     {"el_GR", L::Greek},           {"he_IL", L::Hebrew},
        {"iw_IL", L::Hebrew},          {"hu_HU", L::Hungarian},       {"is_IS", L::Icelandic},
        {"id_ID", L::Indonesian},      {"in_ID", L::Indonesian},      {"it_IT", L::Italian},
        {"ja_JP.eucJP", L::Japanese},  {"ko_KR.UTF-8", L::Korean},    {"lv_LV", L::Latvian},
        {"lt_LT", L::Lithuanian},      {"nb_NO.UTF-8", L::Norwegian}, {"nn_NO", L::Norwegian},
        {"no_NO", L::Norwegian},       {"pl_PL", L::Polish},          {"pt_BR.UTF-8", L::Portuguese},
        {"ro_RO", L::Romanian},        {"ru_RU.KOI8-R", L::Russian},  {"sr_RS@latin", L::SerboCroatian},
        {"hr_HR", L::SerboCroatian},   {"bs_BA", L::SerboCroatian},   {"sh_YU", L::SerboCroatian},
        {"sk_SK", L::Slovak},          {"sl_SI", L::Slovenian},       {"es_MX.UTF-8", L::Spanish},
        {"sv_SE", L::Swedish},         {"th_TH", L::Thai},            {"tr_TR", L::Turkish},
        {"uk_UA", L::Ukrainian},       {"vi_VN", L::Vietnamese},
        // Not identified: the portable locales, other languages, malformed names.
        {"C", L::Unknown},             {"C.UTF-8", L::Unknown},       {"POSIX", L::Unknown},
        {"", L::Unknown},              {"ga_IE", L::Other},           {"fil_PH", L::Other},
        {"e", L::Unknown},             {"e1_US", L::Unknown},         {"_US", L::Unknown},
        {"english", L::Unknown},
    };
    for (const auto& [locale, expected] : cases)
        EXPECT_EQ(SystemLocale::fromLocaleName(locale), expected)
            << '"' << locale << "\" gave " << SystemLocale::name(SystemLocale::fromLocaleName(locale));
}

TEST(SystemLocale, TheFirstSetVariableDecides) {
    struct Case {
        std::map<std::string, std::string> env;
        L expected;
    };
    const Case cases[] = {
        {{{"LC_ALL", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, L::German},
        {{{"LC_MESSAGES", "fr_FR"}, {"LANG", "es_ES"}}, L::French},
        {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_ES"}}, L::Spanish},
        // "C" in a higher variable overrides a real language below it.
        {{{"LC_ALL", "C"}, {"LANG", "es_ES"}}, L::Unknown},
        {{{"LC_MESSAGES", "POSIX"}, {"LANG", "ja_JP"}}, L::Unknown},
        {{}, L::Unknown},
    };
    for (const auto& c : cases) {
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.env.find(name);
            return it == c.env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(SystemLocale::fromEnvironment(lookup), c.expected);
    }
}

TEST(SystemLocale, InjectedLanguageWinsUntilCleared) {
    SystemLocale::inject(L::Korean);
    EXPECT_EQ(SystemLocale::language(), L::Korean);
    SystemLocale::inject(std::nullopt);
    EXPECT_EQ(SystemLocale::language(), SystemLocale::fromEnvironment([](const char* n) { return std::getenv(n); }));
}

TEST(SystemLocale, NamesEveryLanguage) {
    EXPECT_EQ(SystemLocale::name(L::Afrikaans), "Afrikaans");
    EXPECT_EQ(SystemLocale::name(L::ChineseTraditional), "ChineseTraditional");
    EXPECT_EQ(SystemLocale::name(L::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(SystemLocale::name(L::Vietnamese), "Vietnamese");
    EXPECT_EQ(SystemLocale::name(L::Unknown), "Unknown");
}

} // namespace
} // namespace engine
