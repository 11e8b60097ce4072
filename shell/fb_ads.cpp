/*
 * Turns an armed SHOW_AD preference into one interstitial. awake readies the shared service; start
 * clears the flag, creates the advertisement, attaches callbacks and begins loading. A successful
 * load starts a short coroutine that ends in ShowInterstitial, while a failed one is just logged.
 * isLoaded and didClose carry the state between the callbacks and the methods.
 */
#include "shell/fb_ads.hpp"

#include "engine/core/log.hpp"
#include "engine/platform/game_settings.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {

using engine::Log;

FBads::FBads() : placementId(placementFromSettings()) {}

std::string FBads::placementFromSettings() {
    static const std::string placement = engine::GameSettings::load().interstitialPlacementId;
    return placement;
}

void FBads::awake() {
    engine::InterstitialService& service = engine::AdServices::interstitial();
    if (!service.isInitialized()) service.initialize();
}

void FBads::start() {
    engine::PreferenceStore& store = engine::Preferences::store();
    if (store.getInt(SHOW_AD, 0) != 1) return;
    // Taken on before it loads: a failed load waits for the next race start.
    store.setInt(SHOW_AD, 0);

    interstitialAd = engine::AdServices::interstitial().createInterstitial(placementId);
    if (!interstitialAd) return;
    // The callbacks can run after this component is gone, so they hold a Ref and test it before
    // touching any member.
    engine::Ref<FBads> self(this);
    engine::InterstitialAd::Callbacks callbacks;
    callbacks.didLoad = [self] {
        if (!self) return;
        Log::info("Interstitial ad loaded.");
        self->isLoaded = true;
        self->didClose = false;
        self->startCoroutine(self->showAfterDelay());
    };
    callbacks.didFail = [](const std::string& error) {
        Log::info("Interstitial ad failed to load with error: " + error);
    };
    callbacks.willLogImpression = [] { Log::info("Interstitial ad logged impression."); };
    callbacks.didClick = [] { Log::info("Interstitial ad clicked."); };
    callbacks.didClose = [self] {
        Log::info("Interstitial ad did close.");
        if (!self) return;
        self->didClose = true;
        self->interstitialAd.reset();
    };
    callbacks.activityDestroyed = [self] {
        if (self && !self->didClose) {
            Log::info("Interstitial activity destroyed without being closed first.");
            Log::info("Game should resume.");
        }
    };
    // Attached before load(), so that no load result can arrive without a handler.
    interstitialAd->setCallbacks(std::move(callbacks));
    interstitialAd->load();
}

engine::Routine FBads::showAfterDelay() {
    co_await engine::WaitForSeconds{0.3f};
    ShowInterstitial();
}

void FBads::ShowInterstitial() {
    if (!isLoaded || !interstitialAd) return;
    // Cleared before showing, so a second call returns at the check above until another load
    // succeeds.
    isLoaded = false;
    interstitialAd->show();
}

void FBads::onDestroy() {
    if (interstitialAd) {
        // The advertisement is a shared object that may outlive this pointer, so its callbacks are
        // emptied before the pointer is released.
        interstitialAd->setCallbacks({});
        interstitialAd.reset();
    }
    Log::info("InterstitialAdTest was destroyed!");
}

} // namespace vantorel
