/*
 * Turns a POSIX locale name into one of the languages the game knows. language() returns an
 * injected value if there is one; otherwise fromEnvironment() picks the deciding variable and
 * fromLocaleName() takes its text apart and looks the language code up in kCodes. Chinese alone
 * needs the parts after the code, which chinese() reads to tell the two scripts apart. The
 * environment is read again on each call, as only the injected language is stored.
 */
#include "engine/platform/system_language.hpp"

#include <array>
#include <cstdlib>
#include <string>

namespace engine {
namespace {

std::optional<SystemLanguage>& injected() {
    static std::optional<SystemLanguage> language;
    return language;
}

// Several codes may map to one language. The codes must be lower case, since the lookup compares
// them with a lower-cased key.
struct Code {
    std::string_view code;
    SystemLanguage language;
};

// ISO 639-1, with the withdrawn codes older systems still use (iw, in, sh).
constexpr std::array kCodes = {
    Code{"af", SystemLanguage::Afrikaans},  Code{"ar", SystemLanguage::Arabic},
    Code{"eu", SystemLanguage::Basque},     Code{"be", SystemLanguage::Belarusian},
    Code{"bg", SystemLanguage::Bulgarian},  Code{"ca", SystemLanguage::Catalan},
    Code{"zh", SystemLanguage::Chinese},    Code{"cs", SystemLanguage::Czech},
    Code{"da", SystemLanguage::Danish},     Code{"nl", SystemLanguage::Dutch},
    Code{"en", SystemLanguage::English},    Code{"et", SystemLanguage::Estonian},
    Code{"fo", SystemLanguage::Faroese},    Code{"fi", SystemLanguage::Finnish},
    Code{"fr", SystemLanguage::French},     Code{"de", SystemLanguage::German},
    Code{"el", SystemLanguage::Greek},      Code{"he", SystemLanguage::Hebrew},
    Code{"iw", SystemLanguage::Hebrew},     Code{"hu", SystemLanguage::Hungarian},
    Code{"is", SystemLanguage::Icelandic},  Code{"id", SystemLanguage::Indonesian},
    Code{"in", SystemLanguage::Indonesian}, Code{"it", SystemLanguage::Italian},
    Code{"ja", SystemLanguage::Japanese},   Code{"ko", SystemLanguage::Korean},
    Code{"lv", SystemLanguage::Latvian},    Code{"lt", SystemLanguage::Lithuanian},
    Code{"nb", SystemLanguage::Norwegian},  Code{"nn", SystemLanguage::Norwegian},
    Code{"no", SystemLanguage::Norwegian},  Code{"pl", SystemLanguage::Polish},
    Code{"pt", SystemLanguage::Portuguese}, Code{"ro", SystemLanguage::Romanian},
    Code{"ru", SystemLanguage::Russian},    Code{"sr", SystemLanguage::SerboCroatian},
    Code{"hr", SystemLanguage::SerboCroatian}, Code{"bs", SystemLanguage::SerboCroatian},
    Code{"sh", SystemLanguage::SerboCroatian}, Code{"sk", SystemLanguage::Slovak},
    Code{"sl", SystemLanguage::Slovenian},  Code{"es", SystemLanguage::Spanish},
    Code{"sv", SystemLanguage::Swedish},    Code{"th", SystemLanguage::Thai},
    Code{"tr", SystemLanguage::Turkish},    Code{"uk", SystemLanguage::Ukrainian},
    Code{"vi", SystemLanguage::Vietnamese},
};

// Indexed by the enum value in name(), so the order must match SystemLanguage exactly.
constexpr std::array<std::string_view, 44> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "ChineseSimplified",
    "ChineseTraditional", "Czech", "Danish", "Dutch", "English", "Estonian", "Faroese", "Finnish", "French",
    "German", "Greek", "Hebrew", "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean",
    "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian",
    "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "Other", "Unknown",
};
// Catches a language added without a name, but not two names in the wrong order.
static_assert(kNames.size() == static_cast<std::size_t>(SystemLanguage::Unknown) + 1);

// Folds ASCII letters only and so does not depend on the C locale, as std::tolower would.
std::string lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool allLetters(std::string_view text) {
    for (char c : text)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return !text.empty();
}

// A script decides at once, while a region is only remembered in case a script follows. "TW" gives
// ChineseTraditional, "HK-Hans" gives ChineseSimplified, and an empty rest or an unlisted region
// leaves plain Chinese.
SystemLanguage chinese(std::string_view rest) {
    // rest: the parts after the language, "_" or "-" separated: a script (Hans, Hant) or a region.
    SystemLanguage found = SystemLanguage::Chinese;
    while (!rest.empty()) {
        std::size_t end = rest.find_first_of("_-");
        std::string part = lower(rest.substr(0, end));
        // Without this case for the last part, npos + 1 would wrap to 0 and the loop would read
        // the same text for ever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (part == "hans") return SystemLanguage::ChineseSimplified;
        if (part == "hant") return SystemLanguage::ChineseTraditional;
        if (part == "cn" || part == "sg") found = SystemLanguage::ChineseSimplified;
        if (part == "tw" || part == "hk" || part == "mo") found = SystemLanguage::ChineseTraditional;
    }
    return found;
}

} // namespace

// For "pt_BR.UTF-8" the codeset is cut off first, leaving "pt_BR"; the code is then "pt", the rest
// "BR", and the result Portuguese. The cut comes before the split because a codeset such as
// "UTF-8" has a dash of its own.
SystemLanguage SystemLocale::fromLocaleName(std::string_view locale) {
    // language[_territory][.codeset][@modifier]
    locale = locale.substr(0, locale.find_first_of(".@"));
    std::size_t split = locale.find_first_of("_-");
    std::string_view code = locale.substr(0, split);
    std::string_view rest = split == std::string_view::npos ? std::string_view() : locale.substr(split + 1);
    // "C" and "POSIX" end here through their lengths, 1 and 5, and so does an empty name.
    if (code.size() < 2 || code.size() > 3 || !allLetters(code)) return SystemLanguage::Unknown;
    const std::string key = lower(code);
    // Three-letter codes pass the length test but the table holds two-letter ones only, so "fil"
    // ends as Other.
    for (const Code& entry : kCodes)
        if (entry.code == key) return entry.language == SystemLanguage::Chinese ? chinese(rest) : entry.language;
    return key == "c" ? SystemLanguage::Unknown : SystemLanguage::Other;
}

SystemLanguage SystemLocale::fromEnvironment(const Lookup& lookup) {
    // The order is the precedence POSIX gives these variables. An empty value counts as unset:
    // with LC_ALL empty, LC_MESSAGES unset and LANG=de_DE.UTF-8 the result is German.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = lookup(variable);
        // The first variable that is set decides, "C" included.
        if (value && *value) return fromLocaleName(value);
    }
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLocale::language() {
    if (injected()) return *injected();
    return fromEnvironment([](const char* name) { return std::getenv(name); });
}

void SystemLocale::inject(std::optional<SystemLanguage> language) { injected() = language; }

std::string_view SystemLocale::name(SystemLanguage language) {
    auto index = static_cast<std::size_t>(language);
    // A value outside the enum, possible through a cast, reads as "Unknown", the last name. The
    // view points at string literals and stays valid for the whole run.
    return index < kNames.size() ? kNames[index] : kNames.back();
}

} // namespace engine
