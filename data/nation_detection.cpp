#include "data/nation_detection.hpp"

#include <cctype>
#include <cstdlib>

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"

namespace vantorel {
namespace {

std::optional<std::string>& injectedLocale() {
    static std::optional<std::string> locale;
    return locale;
}

struct LanguageNation {
    std::string_view code; // ISO 639-1 (and the older codes some systems still use)
    int nation;
};

constexpr LanguageNation kLanguages[] = {
    {"af", 70}, {"ar", 79}, {"eu", 71}, {"ca", 71}, {"es", 71}, {"be", 63}, {"ru", 63}, {"bg", 10},
    {"cs", 20}, {"da", 21}, {"fo", 21}, {"lt", 21}, {"nl", 51}, {"en", 80}, {"et", 26}, {"fi", 26},
    {"fr", 27}, {"de", 29}, {"el", 31}, {"he", 38}, {"iw", 38}, {"hu", 32}, {"is", 37}, {"id", 34},
    {"in", 34}, {"it", 39}, {"ja", 41}, {"ko", 42}, {"lv", 4},  {"no", 55}, {"nb", 55}, {"nn", 55},
    {"pl", 59}, {"pt", 60}, {"ro", 62}, {"sh", 18}, {"sr", 18}, {"hr", 18}, {"bs", 18}, {"sk", 68},
    {"sl", 69}, {"sv", 72}, {"th", 74}, {"tr", 77}, {"uk", 78}, {"vi", 84},
};

std::string lower(std::string_view text) {
    std::string out(text);
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Chinese marked with a script or a region that fixes the script counts as another language.
int chineseNation(std::string_view rest) {
    auto r = lower(rest);
    for (std::string_view marked : {"hans", "hant", "cn", "sg", "tw", "hk", "mo"}) {
        for (std::size_t pos = r.find(marked); pos != std::string::npos; pos = r.find(marked, pos + 1)) {
            bool startOk = pos == 0 || !std::isalpha(static_cast<unsigned char>(r[pos - 1]));
            std::size_t end = pos + marked.size();
            bool endOk = end == r.size() || !std::isalpha(static_cast<unsigned char>(r[end]));
            if (startOk && endOk) return NationDetection::OTHER_LANGUAGE_NATION;
        }
    }
    return 15;
}

} // namespace

int NationDetection::nationForLocale(std::string_view locale) {
    // language[_territory][.codeset][@modifier]; the modifier may name a script ("@hans").
    std::size_t languageEnd = locale.find_first_of("_-.@");
    auto language = lower(locale.substr(0, languageEnd));
    if (language.empty() || language == "c" || language == "posix") return UNKNOWN_LANGUAGE_NATION;
    if (language == "zh") return chineseNation(languageEnd == std::string_view::npos ? "" : locale.substr(languageEnd + 1));
    for (const auto& entry : kLanguages)
        if (entry.code == language) return entry.nation;
    return OTHER_LANGUAGE_NATION;
}

std::string NationDetection::systemLocale() {
    if (injectedLocale()) return *injectedLocale();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return {};
}

void NationDetection::injectSystemLocale(std::optional<std::string> locale) { injectedLocale() = std::move(locale); }

void NationDetection::detectLanguage() {
    if (!ProfileManager::userProfile) {
        engine::Log::error("Nation not detected: the profile stores are not initialised");
        return;
    }
    ProfileManager::userProfile->Nation(nationForLocale(systemLocale()));
}

} // namespace vantorel
