/*
 * Checks the interstitial component with a fake ad service and an in-memory store. The SHOW_AD
 * value in the store decides whether an ad is created, and it goes back to 0 when the component
 * takes the job. The tests then play the network's part by calling load, click, close and destroy
 * on the fake ad, and read the show calls and log lines that follow.
 */
#include "shell/fb_ads.hpp"

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/core/time.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

class FBadsTest : public shelltest::ShellTest {
protected:
    FBads* makeScene(const char* name = "Ads") {
        auto* ads = engine::GameObject::create(name)->addComponent<FBads>();
        ads->placementId = "interstitial-7";
        return ads;
    }
    // The default of -1 tells a missing key from a stored 0.
    int showAd() const { return store.getInt(FBads::SHOW_AD, -1); }
};

TEST_F(FBadsTest, NothingDueNothingCreated) {
    // Covers a missing key first and then a stored 0; neither may create an ad.
    for (bool armed : {false, true}) {
        store.deleteKey(FBads::SHOW_AD);
        if (armed) store.setInt(FBads::SHOW_AD, 0);
        makeScene();
        frames(2);
        EXPECT_EQ(interstitial.createdCount(), 0u);
    }
}

TEST_F(FBadsTest, CreationInitialisesTheServiceOnce) {
    makeScene();
    makeScene("Other");
    EXPECT_EQ(interstitial.initializeCalls, 1);
}

TEST_F(FBadsTest, ArmedAdIsTakenOnBeforeItLoadsThenShownOnce) {
    store.setInt(FBads::SHOW_AD, 1);
    FBads* ads = makeScene();
    frames(1);
    EXPECT_EQ(showAd(), 0); // before any load
    EXPECT_EQ(store.flushCount(), 1); // only the first-run flush: the flag is not flushed
    ASSERT_EQ(interstitial.createdCount(), 1u);
    EXPECT_EQ(interstitial.placementOf(0), "interstitial-7");
    auto ad = interstitial.ad(0);
    EXPECT_EQ(ad->loadCalls, 1);

    engine::LogCapture log;
    ad->finishLoad();
    EXPECT_TRUE(ads->isLoaded);
    frames(8); // 0.27 s
    EXPECT_EQ(ad->showCalls, 0);
    // Ten frames make 0.33 s, so the wait between load and show lies between 0.27 s and that.
    frames(2);
    EXPECT_EQ(ad->showCalls, 1);
    EXPECT_FALSE(ads->isLoaded);
    ads->ShowInterstitial(); // shown at most once
    EXPECT_EQ(ad->showCalls, 1);

    ad->logImpression();
    ad->click();
    ad->close();
    ad->destroyActivity();
    EXPECT_TRUE(ads->didClose);
    EXPECT_FALSE(ads->interstitialAd);
    // Drops the test's own hold on the ad, so that the next check shows whether the component let
    // go of it.
    ad.reset();
    EXPECT_TRUE(interstitial.released(0));
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Interstitial ad loaded.", "Interstitial ad logged impression.",
                                                     "Interstitial ad clicked.", "Interstitial ad did close."}));
}

TEST_F(FBadsTest, DelayWaitsWhileTimeStandsStill) {
    store.setInt(FBads::SHOW_AD, 1);
    makeScene();
    frames(1);
    interstitial.ad(0)->finishLoad();
    engine::Time::setTimeScale(0.0f);
    // A full second of frames, about three times the normal wait, must not use up the delay.
    frames(30);
    EXPECT_EQ(interstitial.ad(0)->showCalls, 0);
    engine::Time::setTimeScale(1.0f);
    frames(10);
    EXPECT_EQ(interstitial.ad(0)->showCalls, 1);
}

TEST_F(FBadsTest, FailedLoadIsLoggedAndNotRetried) {
    store.setInt(FBads::SHOW_AD, 1);
    makeScene();
    frames(1);
    engine::LogCapture log;
    interstitial.ad(0)->failLoad("No fill");
    frames(20);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Interstitial ad failed to load with error: No fill"}));
    EXPECT_EQ(interstitial.ad(0)->showCalls, 0);
    // The flag went to 0 when the first ad was created, so a later component finds nothing due
    // although no ad was shown.
    makeScene("Next");
    frames(1);
    EXPECT_EQ(interstitial.createdCount(), 1u);
}

TEST_F(FBadsTest, TwoRaceStartsStillGiveOneAd) {
    store.setInt(FBads::SHOW_AD, 1);
    // Setting it twice stores the same 1: the value is a flag and not a count of ads due.
    store.setInt(FBads::SHOW_AD, 1);
    makeScene("First");
    frames(1);
    makeScene("Second");
    frames(1);
    EXPECT_EQ(interstitial.createdCount(), 1u);
}

TEST_F(FBadsTest, ActivityGoneWithoutCloseAsksTheGameToResume) {
    store.setInt(FBads::SHOW_AD, 1);
    makeScene();
    frames(1);
    engine::LogCapture log;
    interstitial.ad(0)->destroyActivity();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"Interstitial activity destroyed without being closed first.",
                                                     "Game should resume."}));
}

TEST_F(FBadsTest, DestroyedComponentReleasesItsAdAndHearsNoMore) {
    store.setInt(FBads::SHOW_AD, 1);
    FBads* ads = makeScene();
    frames(1);
    auto ad = interstitial.ad(0);
    engine::LogCapture log;
    engine::GameObject::destroy(&ads->gameObject());
    // Destruction is queued and takes effect as a frame runs, so one has to pass before the log is
    // read.
    frames(1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"InterstitialAdTest was destroyed!"}));
    ad->finishLoad(); // a late callback of the network finds nobody
    // Fifteen frames, half a second, outlast the delay, so a show call would have come by now.
    frames(15);
    EXPECT_EQ(ad->showCalls, 0);
    ad.reset();
    EXPECT_TRUE(interstitial.released(0));
}

} // namespace
} // namespace vantorel
