#include "engine/platform/ad_services.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/time.hpp"

namespace {

using engine::DesktopAdServices;
using engine::ShowResult;
using engine::SponsorCard;

class DesktopAdServicesTest : public testing::Test {
protected:
    void SetUp() override { engine::Engine::resetForTests(); }
    void TearDown() override { engine::Engine::resetForTests(); }

    // The default step of 0.1 s makes ten frames one second, which the card timings below rely on.
    void frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) engine::Engine::runFrame(seconds);
    }

    // An interstitial whose callbacks write their names to `events`.
    std::shared_ptr<engine::InterstitialAd> interstitial() {
        auto ad = services.createInterstitial("placement");
        engine::InterstitialAd::Callbacks c;
        c.didLoad = [this] { events.push_back("load"); };
        c.didFail = [this](const std::string&) { events.push_back("fail"); };
        c.willLogImpression = [this] { events.push_back("impression"); };
        c.didClick = [this] { events.push_back("click"); };
        c.didClose = [this] { events.push_back("close"); };
        c.activityDestroyed = [this] { events.push_back("destroyed"); };
        ad->setCallbacks(std::move(c));
        return ad;
    }

    DesktopAdServices services;
    std::vector<std::string> events;
};

TEST_F(DesktopAdServicesTest, InterstitialLoadsShowsAndClosesOnItsOwn) {
    auto ad = interstitial();
    ad->show(); // not loaded yet: nothing
    ad->load();
    EXPECT_TRUE(events.empty()); // never within the call
    frames(1);
    // One entry also proves that the early show() was dropped and not queued until the load.
    EXPECT_EQ(events, (std::vector<std::string>{"load"}));
    EXPECT_FALSE(services.card().visible());

    ad->show();
    EXPECT_EQ(services.card().state(), SponsorCard::State::Interstitial);
    engine::Time::setTimeScale(0.0f); // the card runs on unscaled time
    // The interstitial lasts about 3 s: it is still up after 2.9 s and gone after 3.1 s. Checking
    // a frame to either side avoids depending on float rounding at the exact end.
    frames(29);
    EXPECT_TRUE(services.card().visible());
    frames(2);
    EXPECT_FALSE(services.card().visible());
    EXPECT_EQ(events, (std::vector<std::string>{"load", "impression", "close", "destroyed"}));
}

TEST_F(DesktopAdServicesTest, CloseCallbackMayReleaseTheAd) {
    auto ad = interstitial();
    // Observes the ad's lifetime without prolonging it.
    std::weak_ptr<engine::InterstitialAd> watch = ad;
    engine::InterstitialAd::Callbacks c;
    c.didLoad = [&] { ad->show(); };
    // This drops the test's only strong reference while the ad is still calling back, yet
    // activityDestroyed must still arrive afterwards.
    c.didClose = [&] { ad.reset(); };
    c.activityDestroyed = [&] { events.push_back("destroyed"); };
    // Replaces the callbacks set by interstitial(), which is why load and impression are missing
    // from the expected events.
    ad->setCallbacks(std::move(c));
    ad->load();
    frames(1);
    services.card().skip();
    // Any reference held during the callbacks must be gone by the time skip() returns.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(events, (std::vector<std::string>{"destroyed"}));
}

TEST_F(DesktopAdServicesTest, ReleasedWhileShownTakesTheCardDownSilently) {
    auto ad = interstitial();
    ad->load();
    frames(1);
    ad->show();
    ad.reset();
    EXPECT_FALSE(services.card().visible());
    // Four seconds exceed the card's normal run, so a late close or destroyed call would have been
    // logged by now.
    frames(40);
    EXPECT_EQ(events, (std::vector<std::string>{"load", "impression"}));
}

TEST_F(DesktopAdServicesTest, RewardedVideoFinishesOrIsSkipped) {
    EXPECT_FALSE(services.isReady("rewardedVideo"));
    EXPECT_FALSE(services.show("rewardedVideo", [](ShowResult) {})); // not initialised
    services.initialize("game", false, [](const std::string&) { FAIL() << "no error expected"; });
    EXPECT_TRUE(services.isReady("rewardedVideo"));

    std::optional<ShowResult> result;
    ASSERT_TRUE(services.show("rewardedVideo", [&](ShowResult r) { result = r; }));
    EXPECT_EQ(services.card().state(), SponsorCard::State::RewardedVideo);
    EXPECT_FALSE(services.isReady("rewardedVideo")); // one card at a time
    EXPECT_FALSE(services.show("rewardedVideo", [](ShowResult) {}));
    // The video runs about 5 s: no result at 4.9 s, Finished by 5.1 s.
    frames(49);
    EXPECT_FALSE(result);
    frames(2);
    EXPECT_EQ(result, ShowResult::Finished);

    // Clears the earlier Finished so that the next check can only see a new result.
    result.reset();
    ASSERT_TRUE(services.show("rewardedVideo", [&](ShowResult r) { result = r; }));
    frames(10);
    // Skipped one second in; the result must arrive within the call, as no frame follows, and the
    // card is free again at once.
    services.card().skip();
    EXPECT_EQ(result, ShowResult::Skipped);
    EXPECT_TRUE(services.isReady("rewardedVideo"));
}

} // namespace
