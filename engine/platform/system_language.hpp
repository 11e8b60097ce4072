#pragma once

#include <functional>
#include <optional>
#include <string_view>

namespace engine {

// The languages the game tells apart (it maps them to nations).
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, ChineseSimplified, ChineseTraditional,
    Czech, Danish, Dutch, English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian,
    Icelandic, Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
    Vietnamese,
    Other,   // a language the system names that the list does not hold
    Unknown, // no language named ("C", "POSIX", nothing set)
};

// The system language read from the POSIX locale: the first set of LC_ALL, LC_MESSAGES and LANG.
// "C", "POSIX" and unreadable names are Unknown; a language outside the list is Other.
// Tests inject a language.
class SystemLocale {
public:
    using Lookup = std::function<const char*(const char* name)>;

    static SystemLanguage language();
    // Replaces the detected language; nullopt restores detection.
    static void inject(std::optional<SystemLanguage> language);

    // "pt_BR.UTF-8", "sr_RS@latin", "zh-Hant-TW", "C" ...
    static SystemLanguage fromLocaleName(std::string_view locale);
    // Reads the three variables through `lookup` (getenv in the program).
    static SystemLanguage fromEnvironment(const Lookup& lookup);

    static std::string_view name(SystemLanguage language);
};

} // namespace engine
