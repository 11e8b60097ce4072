#pragma once

#include <string>

#include "frontend/base_header_menu.hpp"

namespace engine {
class Button;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

class RewardedAdsManager;

// The free-coin screen: a header screen with a rewarded video that pays through
// RewardedAdsManager, returning to the screen it was opened from.
class FreeCoin : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "FreeCoinScene";
    static inline std::string& previousLevel = MenuStatics::freeCoinPreviousLevel;

    engine::Label* loadingLabel = nullptr;
    bool isAdLoading = false;
    // The watch button, shown while a video is ready, and the note shown instead.
    engine::Button* watchButton = nullptr;
    engine::Label* videoNotReady = nullptr;
    RewardedAdsManager* rewardedAds = nullptr;

    void bindControls(engine::UiLayout& layout);
    // The bare scene name as the screen view; the stores are built too, since this screen can be
    // the first one a run opens.
    void onEnable() override;
    void start() override;
    void update() override;
    void back();

    // Hooks for a video-advertising service. None is registered with one: a video pays through
    // RewardedAdsManager alone, so that one video never pays twice.
    void onAdStartEvent();
    void onAdEndEvent();
    void onCachedAdAvailableEvent();
    void onVideoViewEvent(double watched, double length);
};

} // namespace vantorel
