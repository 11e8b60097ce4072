/*
 * Offers a rewarded video through the platform's ad service and pays coins for one watched to its
 * end. Starting initializes the service, each update swaps the two button objects by the
 * placement's readiness, and a click asks for the video. The outcome comes back through a callback
 * and ends in one settling function, which changes the profile only for a finished video.
 */
#include "shell/rewarded_ads_manager.hpp"

#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/platform/game_settings.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {

using engine::Log;

namespace {

// The outcome is settled whether or not the screen that asked is still there: a video watched
// to its end is paid.
void settle(engine::ShowResult result) {
    switch (result) {
    case engine::ShowResult::Failed:
        Log::error("The ad failed to be shown.");
        return;
    case engine::ShowResult::Skipped:
        Log::info("The ad was skipped before reaching the end.");
        return;
    case engine::ShowResult::Finished: {
        Log::info("The ad was successfully shown.");
        // Without a profile there is no balance to add to, so the reward is logged as unpaid and
        // nothing is stored.
        if (!ProfileManager::userProfile) {
            Log::error("Rewarded video finished before the profile was loaded; no coins paid");
            return;
        }
        UserProfile& profile = *ProfileManager::userProfile;
        profile.Money(addMoneyClamped(profile.Money(), RewardedAdsManager::REWARD));
        // Flushed at once: the coins of a video watched to the end must survive a crash.
        engine::Preferences::store().flush();
        return;
    }
    }
}

} // namespace

RewardedAdsManager::RewardedAdsManager() : gameId(gameIdFromSettings()) {}

std::string RewardedAdsManager::gameIdFromSettings() {
    // The function-local static reads the settings on the first call; later managers get copies of
    // that same id.
    static const std::string id = engine::GameSettings::load().rewardedVideoGameId;
    return id;
}

void RewardedAdsManager::start() {
    engine::RewardedVideoService& service = engine::AdServices::rewardedVideo();
    if (!service.isSupported()) return;
    service.initialize(gameId, /*testMode=*/false,
                       [](const std::string& error) { Log::info("!!!!!!!!!! GRESKA " + error); });
}

void RewardedAdsManager::update() {
    const bool ready = engine::AdServices::rewardedVideo().isReady(placementId);
    if (videoReady) videoReady->setActive(ready);
    if (videoNotReady) videoNotReady->setActive(!ready);
}

void RewardedAdsManager::ShowRewardedAd() {
    engine::Ref<RewardedAdsManager> self(this);
    // The callback holds a Ref, not a bare this, because the video can outlast the component; once
    // the Ref is empty, settle runs directly.
    const bool shown = engine::AdServices::rewardedVideo().show(placementId, [self](engine::ShowResult result) {
        if (self)
            self->HandleShowResult(result);
        else
            settle(result);
    });
    if (!shown) HandleShowResult(engine::ShowResult::Failed);
}

void RewardedAdsManager::HandleShowResult(engine::ShowResult result) { settle(result); }

} // namespace vantorel
