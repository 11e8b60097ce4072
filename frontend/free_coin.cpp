/*
 * Offers a rewarded video and keeps the screen in step with whether one can be played. Binding
 * adds a RewardedAdsManager to the same game object and sends the watch button's press to it; each
 * frame then asks the ad service about that component's placement. Binding has to come before the
 * first update, which dereferences the bound controls. The back key and the back button share one
 * function, which returns to the stored previous scene.
 */
#include "frontend/free_coin.hpp"

#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/ad_services.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"
#include "shell/google_analytics.hpp"
#include "shell/rewarded_ads_manager.hpp"

namespace vantorel {

void FreeCoin::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    loadingLabel = &layout.bind<engine::Label>("loadingLabel");
    watchButton = &layout.bind<engine::Button>("ShowRewardedAd");
    videoNotReady = &layout.bind<engine::Label>("videoNotReady");
    rewardedAds = gameObject().addComponent<RewardedAdsManager>();
    MenuControls::onClick(layout, "ShowRewardedAd", [this] { rewardedAds->ShowRewardedAd(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
}

void FreeCoin::onEnable() {
    ProfileManager::init();
    GoogleAnalytics::LogScreen(engine::SceneManager::activeSceneName());
}

void FreeCoin::start() {
    // Buying from here goes to the payment screen, which must come back where this one would.
    MenuStatics::paymentPreviousLevel = previousLevel;
}

void FreeCoin::update() {
    // Leaving ends the frame's work here, so the header and the video controls are not refreshed
    // after the return was requested.
    if (MenuControls::backKeyReleased()) {
        back();
        return;
    }
    updateInfo();
    if (isAdLoading) loadingLabel->show();
    // Asked again each frame, because a video can become ready or be used up while the screen is
    // open. The button and the note take opposite values, so exactly one of them shows.
    const bool ready = engine::AdServices::rewardedVideo().isReady(rewardedAds->placementId);
    watchButton->setVisible(ready);
    videoNotReady->setVisible(!ready);
}

void FreeCoin::back() { returnTo(previousLevel); }

void FreeCoin::onAdStartEvent() { engine::Log::info("onAdStartEvent"); }

void FreeCoin::onAdEndEvent() {
    UserProfile& user = *ProfileManager::userProfile;
    user.Money(addMoneyClamped(user.Money(), 200));
    engine::Preferences::store().flush();
}

void FreeCoin::onCachedAdAvailableEvent() { engine::Log::info("onCachedAdAvailableEvent"); }

void FreeCoin::onVideoViewEvent(double watched, double length) {
    engine::Log::info("onVideoViewEvent. watched: " + engine::Format::general(static_cast<float>(watched)) +
                      ", length: " + engine::Format::general(static_cast<float>(length)));
}

} // namespace vantorel
