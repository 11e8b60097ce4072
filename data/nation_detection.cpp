/*
 * Picks the player's starting nation from the system language by a fixed mapping and stores it in
 * the user profile. Detection asks the platform for the language, turns it into a nation id and
 * hands that to the profile; a locale name can go through the same mapping without touching the
 * profile.
 */
#include "data/nation_detection.hpp"

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"

namespace vantorel {

int NationDetection::nationForLanguage(engine::SystemLanguage language) {
    using L = engine::SystemLanguage;
    // Labels stacked without a return share the id below them, so Basque and Catalan give the same
    // 71 as Spanish. There is no default label, which lets compilers warn when a new language has
    // no case.
    switch (language) {
    case L::Afrikaans: return 70;
    case L::Arabic: return 79;
    case L::Basque:
    case L::Catalan:
    case L::Spanish: return 71;
    case L::Belarusian:
    case L::Russian: return 63;
    case L::Bulgarian: return 10;
    case L::Chinese: return 15;
    case L::Czech: return 20;
    case L::Danish:
    case L::Faroese:
    case L::Lithuanian: return 21;
    case L::Dutch: return 51;
    case L::English: return 80;
    case L::Estonian:
    case L::Finnish: return 26;
    case L::French: return 27;
    case L::German: return 29;
    case L::Greek: return 31;
    case L::Hebrew: return 38;
    case L::Hungarian: return 32;
    case L::Icelandic: return 37;
    case L::Indonesian: return 34;
    case L::Italian: return 39;
    case L::Japanese: return 41;
    case L::Korean: return 42;
    case L::Latvian: return 4;
    case L::Norwegian: return 55;
    case L::Polish: return 59;
    case L::Portuguese: return 60;
    case L::Romanian: return 62;
    case L::SerboCroatian: return 18;
    case L::Slovak: return 68;
    case L::Slovenian: return 69;
    case L::Swedish: return 72;
    case L::Thai: return 74;
    case L::Turkish: return 77;
    case L::Ukrainian: return 78;
    case L::Vietnamese:
    case L::Unknown: return UNKNOWN_LANGUAGE_NATION;
    case L::ChineseSimplified:
    case L::ChineseTraditional:
    case L::Other: return OTHER_LANGUAGE_NATION;
    }
    // Reached only when the value matches none of the cases, for instance an integer cast to the
    // enum.
    return OTHER_LANGUAGE_NATION;
}

int NationDetection::nationForLocale(std::string_view locale) {
    return nationForLanguage(engine::SystemLocale::fromLocaleName(locale));
}

void NationDetection::injectSystemLocale(std::optional<std::string> locale) {
    if (locale)
        engine::SystemLocale::inject(engine::SystemLocale::fromLocaleName(*locale));
    else
        engine::SystemLocale::inject(std::nullopt);
}

void NationDetection::detectLanguage() {
    // The profile object must exist before its setter is called, so a missing one ends detection
    // here.
    if (!ProfileManager::userProfile) {
        engine::Log::error("Nation not detected: the profile stores are not initialised");
        return;
    }
    ProfileManager::userProfile->Nation(nationForLanguage(engine::SystemLocale::language()));
}

} // namespace vantorel
