#pragma once

#include <memory>

namespace vantorel {

class Settings;
class UserProfile;
class AchievementProfile;
class DailyBonusProfile;
class EventProfile;
class QuestProfile;
class OfferProfile;

// The registry of the player's seven stores. Each field is null until init() has run, then holds
// the process's only instance of its store. Include the store's own header to use it.
class ProfileManager {
public:
    static std::unique_ptr<Settings> setttings;
    static std::unique_ptr<UserProfile> userProfile;
    static std::unique_ptr<AchievementProfile> achievementProfile;
    static std::unique_ptr<DailyBonusProfile> dailyBonusProfile;
    static std::unique_ptr<EventProfile> eventProfile;
    static std::unique_ptr<QuestProfile> questProfile;
    static std::unique_ptr<OfferProfile> offerProfile;

    // Once per process: builds the seven stores, then either writes every default and clears the
    // first-run marker with one flush, or loads every store. Later calls return at once.
    static void init();

    // Drops the seven stores so that a test can init() again.
    static void resetForTests();
};

} // namespace vantorel
