/*
 * Drives the rewarded-video manager against the fixture's fake ad service, where a test decides
 * readiness, start-up errors and how each video ends. The manager sets up the service on its first
 * frame, swaps two objects by readiness on each later one, and pays into the profile when a video
 * finishes. Payment is checked both in the profile and in the flushed store.
 */
#include "shell/rewarded_ads_manager.hpp"

#include <climits>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

using engine::ShowResult;

class RewardedAdsManagerTest : public shelltest::ShellTest {
protected:
    RewardedAdsManagerTest() {
        auto* root = engine::GameObject::create("FreeCoins");
        ready = engine::GameObject::create("Watch");
        notReady = engine::GameObject::create("NoVideo");
        manager = root->addComponent<RewardedAdsManager>();
        // The manager is wired up here, before any frame runs, because its start already uses the
        // game id.
        manager->gameId = "game-42";
        manager->videoReady = ready;
        manager->videoNotReady = notReady;
    }

    engine::GameObject* ready = nullptr;
    engine::GameObject* notReady = nullptr;
    RewardedAdsManager* manager = nullptr;
};

TEST_F(RewardedAdsManagerTest, StartInitialisesASupportedService) {
    frames(1);
    ASSERT_EQ(rewarded.inits.size(), 1u);
    EXPECT_EQ(rewarded.inits[0].gameId, "game-42");
    EXPECT_FALSE(rewarded.inits[0].testMode);
}

TEST_F(RewardedAdsManagerTest, UnsupportedServiceIsLeftAlone) {
    rewarded.supported = false;
    frames(1);
    EXPECT_TRUE(rewarded.inits.empty());
}

TEST_F(RewardedAdsManagerTest, FailedInitialisationIsLogged) {
    rewarded.initError = "invalid game id";
    engine::LogCapture log;
    frames(1);
    EXPECT_TRUE(log.contains("!!!!!!!!!! GRESKA invalid game id"));
}

TEST_F(RewardedAdsManagerTest, ButtonFollowsReadinessOfItsPlacementEveryFrame) {
    manager->placementId = "bonusVideo";
    frames(1);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(notReady->activeSelf());
    rewarded.ready.insert("rewardedVideo"); // another placement does not count
    frames(1);
    EXPECT_FALSE(ready->activeSelf());
    rewarded.ready.insert("bonusVideo");
    frames(1);
    EXPECT_TRUE(ready->activeSelf());
    EXPECT_FALSE(notReady->activeSelf());
    // Readiness can also be lost, for instance once a loaded video is used up, so the swap has to
    // work in both directions.
    rewarded.ready.clear();
    frames(1);
    EXPECT_FALSE(ready->activeSelf());
    EXPECT_TRUE(notReady->activeSelf());
}

TEST_F(RewardedAdsManagerTest, OnlyAFinishedVideoPaysAndIsStoredAtOnce) {
    manager->placementId = "bonusVideo";
    profile().Money(1000);
    // The starting balance is flushed first. The unpaid cases then find 1000 in the flushed store,
    // and 1500 can get there only through the payment itself.
    store.flush();
    struct Case {
        ShowResult result;
        int money;
        const char* line;
    };
    // The cases share one balance, so the paying one comes last: 1000 stays through Skipped and
    // Failed, then 1000 + 500 gives 1500.
    for (Case c : {Case{ShowResult::Skipped, 1000, "The ad was skipped before reaching the end."},
                   Case{ShowResult::Failed, 1000, "The ad failed to be shown."},
                   Case{ShowResult::Finished, 1500, "The ad was successfully shown."}}) {
        engine::LogCapture log;
        manager->ShowRewardedAd();
        ASSERT_FALSE(rewarded.shows.empty());
        EXPECT_EQ(rewarded.shows.back().placementId, "bonusVideo"); // one placement id for both
        rewarded.finish(rewarded.shows.size() - 1, c.result);
        EXPECT_EQ(profile().Money(), c.money);
        EXPECT_EQ(store.flushedString(UserProfile::MONEY), std::to_string(c.money));
        EXPECT_EQ(log.lines(), (std::vector<std::string>{c.line}));
    }
}

TEST_F(RewardedAdsManagerTest, RewardNeverWrapsADamagedOrLargeBalance) {
    struct Case {
        int stored;
        int paid;
    };
    // The reward of 500 stops at the top of int: INT_MAX - 100 has room for only 100 and ends at
    // INT_MAX, while INT_MAX - 500 just fits. Negative balances are not raised to zero first, so
    // -200 becomes 300.
    for (Case c : {Case{INT_MAX - 500, INT_MAX}, Case{INT_MAX - 100, INT_MAX}, Case{INT_MAX, INT_MAX},
                   Case{-200, 300}, Case{INT_MIN, INT_MIN + 500}}) {
        profile().Money(c.stored);
        manager->ShowRewardedAd();
        rewarded.finish(rewarded.shows.size() - 1, ShowResult::Finished);
        EXPECT_EQ(profile().Money(), c.paid) << c.stored;
        EXPECT_EQ(store.flushedString(UserProfile::MONEY), std::to_string(c.paid)) << c.stored;
    }
}

TEST_F(RewardedAdsManagerTest, VideoWithoutContentCountsAsFailed) {
    rewarded.hasContent = false;
    engine::LogCapture log;
    manager->ShowRewardedAd();
    // No finish call is made here: without content the failure is reported by the show call
    // itself.
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"The ad failed to be shown."}));
    EXPECT_EQ(profile().Money(), 0);
}

TEST_F(RewardedAdsManagerTest, VideoWatchedToTheEndPaysEvenIfTheScreenWent) {
    manager->ShowRewardedAd();
    // After this frame the manager is gone and its pointer must not be used, so the check below
    // reads the class constant. The result callback has to pay without the manager as well.
    engine::GameObject::destroy(&manager->gameObject());
    frames(1);
    rewarded.finish(0, ShowResult::Finished);
    EXPECT_EQ(profile().Money(), RewardedAdsManager::REWARD);
}

} // namespace
} // namespace vantorel
