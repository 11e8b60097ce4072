#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/system_language.hpp"

namespace vantorel {

// The first-run nation from the system language. RankingMenu::detectLanguage forwards here.
class NationDetection {
public:
    // Reads the system language and writes its nation id through ProfileManager::userProfile's
    // Nation (no flush). Needs the stores to exist; without them it logs and does nothing.
    static void detectLanguage();

    static int nationForLanguage(engine::SystemLanguage language);
    // Nation id of a POSIX locale name such as "en_US.UTF-8", "pt_BR", "zh_TW" or "C".
    static int nationForLocale(std::string_view locale);
    // Tests set the system locale by name; nullopt reads the environment again.
    static void injectSystemLocale(std::optional<std::string> locale);

    static constexpr int UNKNOWN_LANGUAGE_NATION = 84;
    static constexpr int OTHER_LANGUAGE_NATION = 81;
};

} // namespace vantorel
