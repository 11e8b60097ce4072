#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/platform/ad_services.hpp"

namespace vantorel {

// Shows at most one full-screen interstitial per race start: when its scene starts it takes on
// the advertisement that a race armed through the native integer "SHOW_AD".
class FBads : public engine::Component {
public:
    static constexpr std::string_view SHOW_AD = "SHOW_AD";

    std::shared_ptr<engine::InterstitialAd> interstitialAd;
    bool isLoaded = false;
    bool didClose = false;
    // The advertising account's interstitial placement (a setting; the scene may override it).
    std::string placementId;

    FBads();

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Shows the loaded advertisement once.
    void ShowInterstitial();

    // The program's setting "interstitialPlacementId", read once per process.
    static std::string placementFromSettings();

private:
    engine::Routine showAfterDelay();
};

} // namespace vantorel
