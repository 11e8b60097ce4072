#pragma once

#include <string>

#include "engine/core/component.hpp"
#include "engine/platform/ad_services.hpp"

namespace vantorel {

// Offers a rewarded video: shows the watch button while the placement has a video ready, and a
// video watched to its end pays 500 coins, stored at once.
class RewardedAdsManager : public engine::Component {
public:
    static constexpr int REWARD = 500;

    // Readiness is watched and the video shown on this one placement.
    std::string placementId = "rewardedVideo";
    engine::Ref<engine::GameObject> videoReady;    // the watch button
    engine::Ref<engine::GameObject> videoNotReady; // shown instead while no video is ready
    // The rewarded-video service's game identifier (a setting).
    std::string gameId;

    RewardedAdsManager();

    void start() override;
    void update() override;

    // Bound to the watch button.
    void ShowRewardedAd();
    void HandleShowResult(engine::ShowResult result);

    // The program's setting "rewardedVideoGameId", read once per process.
    static std::string gameIdFromSettings();
};

} // namespace vantorel
