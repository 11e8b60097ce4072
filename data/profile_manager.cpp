#include "data/profile_manager.hpp"

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/event_profile.hpp"
#include "data/offer_profile.hpp"
#include "data/quest_profile.hpp"
#include "data/settings.hpp"
#include "data/user_profile.hpp"

namespace vantorel {

std::unique_ptr<Settings> ProfileManager::setttings;
std::unique_ptr<UserProfile> ProfileManager::userProfile;
std::unique_ptr<AchievementProfile> ProfileManager::achievementProfile;
std::unique_ptr<DailyBonusProfile> ProfileManager::dailyBonusProfile;
std::unique_ptr<EventProfile> ProfileManager::eventProfile;
std::unique_ptr<QuestProfile> ProfileManager::questProfile;
std::unique_ptr<OfferProfile> ProfileManager::offerProfile;

void ProfileManager::init() {
    if (setttings && userProfile && achievementProfile && dailyBonusProfile && eventProfile && questProfile && offerProfile)
        return;

    // Every store is reachable before any of them saves or loads: the player profile's default
    // nation is written through ProfileManager::userProfile, and the quest store's daily reset
    // reaches the statistics and gift stores.
    setttings = std::make_unique<Settings>();
    userProfile = std::make_unique<UserProfile>();
    achievementProfile = std::make_unique<AchievementProfile>();
    dailyBonusProfile = std::make_unique<DailyBonusProfile>();
    eventProfile = std::make_unique<EventProfile>();
    questProfile = std::make_unique<QuestProfile>();
    offerProfile = std::make_unique<OfferProfile>();

    Profile* stores[] = {setttings.get(),    userProfile.get(),  achievementProfile.get(), dailyBonusProfile.get(),
                         eventProfile.get(), questProfile.get(), offerProfile.get()};
    if (Profile::isFirstTime()) {
        for (auto* store : stores) store->saveDefaultValue();
        // The marker goes last, in the same flush: a run that ends before it starts over with defaults.
        Profile::saveFirstTime(false);
    } else {
        for (auto* store : stores) store->load();
    }
}

void ProfileManager::resetForTests() {
    setttings.reset();
    userProfile.reset();
    achievementProfile.reset();
    dailyBonusProfile.reset();
    eventProfile.reset();
    questProfile.reset();
    offerProfile.reset();
}

} // namespace vantorel
