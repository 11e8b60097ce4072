/*
 * Checks the daily login reward from the stored streak through to the screen and the flushed
 * profile. A test stores a streak with a last reward some time before the fake clock's now,
 * reloads the profiles, and opens the screen, which decides the day and pays at once; the collect
 * button merely leaves. The strip of seven days then has to agree with the day reached and with
 * the player's title.
 */
#include "frontend/daily_login.hpp"

#include <gtest/gtest.h>

#include "data/daily_bonus_profile.hpp"
#include "data/game_data.hpp"
#include "engine/ui/button.hpp"
#include "frontend/daily_strip.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class DailyLoginTest : public MenuTest {
protected:
    DailyBonusProfile& bonus() { return *ProfileManager::dailyBonusProfile; }
    // The streak as a later run finds it: stored, flushed and loaded again.
    void storedStreak(int numberLogin, std::int64_t secondsAgo, int score = 0) {
        // The profiles must exist already, as bonus() dereferences them. A negative secondsAgo
        // puts the last reward in the future.
        bonus().NumberLogin(numberLogin);
        bonus().LastLogin(clock.now().addSeconds(-secondsAgo));
        profile().Score(score);
        profile().Money(0);
        profile().BoughtPowerUp(0);
        // Saving the emptied list writes "[]", so whatever a test later finds in the store was put
        // there by the reward.
        profile().powerUpList.clear();
        profile().savePowerUp();
        store.flush();
        // Dropping the profiles and loading them again makes the screen work from stored text and
        // not from values still in memory.
        ProfileManager::resetForTests();
        ProfileManager::init();
    }
    std::string powerUps() { return store.getString("powerUp"); }
};

TEST_F(DailyLoginTest, TheStreakDayAndItsRewardFollowTheHoursSinceTheLastReward) {
    constexpr std::int64_t h = 3600;
    struct Case {
        int numberLogin;
        std::int64_t secondsAgo;
        int score;
        int day;            // numberLogin afterwards
        int money;          // coins afterwards
        const char* powerUp; // the stored item list afterwards
        bool doubleReward;
        bool rewarded;      // lastLogin moved to now
    };
    // Below 24 hours nothing is paid. From 24 up to and including 48 hours the streak moves on a
    // day, stopping at 7, and beyond 48 it restarts at day 1. So {2, 48 h} reaches day 3 and gets
    // an item, while one second more gives day 1 and its 500 coins. The score sets the title,
    // which raises the reward: day 2 pays 750 at score 0 and 2550 at 16000000.
    const Case cases[] = {
        {0, 25 * h, 0, 1, 500, "[]", false, true},
        {0, 1 * h, 0, 1, 500, "[]", false, true},               // no reward yet: day 1 whatever the hours
        {1, 24 * h - 1, 0, 1, 0, "[]", false, false},            // too soon
        {3, -5 * h, 0, 3, 0, "[]", false, false},                // clock set back before the last reward
        {1, 24 * h, 0, 2, 750, "[]", false, true},
        {1, 30 * h, 16000000, 2, 2550, "[]", false, true},       // title 9
        {2, 48 * h, 0, 3, 0, R"([{"t":0,"l":0}])", false, true}, // exactly 48 h: the streak goes on
        {2, 48 * h + 1, 0, 1, 500, "[]", false, true},           // a second more: day 1 again
        {3, 30 * h, 500000, 4, 0, R"([{"t":4,"l":1}])", false, true}, // title 4
        {4, 30 * h, 16000000, 5, 0, R"([{"t":5,"l":4}])", false, true},
        {5, 30 * h, 16000000, 6, 0, R"([{"t":4,"l":4}])", false, true},
        {6, 30 * h, 0, 7, 0, "[]", true, true},
        {7, 40 * h, 0, 7, 0, "[]", true, true},                  // day 7 again
        {9, 30 * h, 0, 7, 0, "[]", true, true},                  // a streak the game never writes
        {5, 72 * h, 0, 1, 500, "[]", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.numberLogin) + " after " + std::to_string(c.secondsAgo) + " s");
        // Clears what the previous case left in the statics, such as the double reward of day 7.
        // init() has to follow before storedStreak(), which writes through the profiles.
        resetStatics();
        ProfileManager::init();
        storedStreak(c.numberLogin, c.secondsAgo, c.score);
        // Taken after the reload and before the screen opens, so an unpaid visit can be shown to
        // leave the last reward time alone.
        const engine::DateTime before = bonus().LastLogin();
        const int flushes = store.flushCount();
        open("DailyLogin");
        EXPECT_EQ(bonus().NumberLogin(), c.day);
        EXPECT_EQ(profile().Money(), c.money);
        EXPECT_EQ(powerUps(), c.powerUp);
        EXPECT_EQ(GameData::IsDoubleReward(), c.doubleReward);
        EXPECT_EQ(profile().isPowerUpBought(1), c.doubleReward);
        EXPECT_EQ(bonus().LastLogin(), c.rewarded ? clock.now() : before);
        EXPECT_EQ(scene(), c.rewarded ? "DailyLogin" : "MainMenu");
        // The store is flushed on unpaid visits too, so this holds for every case.
        EXPECT_GT(store.flushCount(), flushes);
        EXPECT_EQ(store.pendingCount(), 0u) << "the reward is flushed";
    }
}

TEST_F(DailyLoginTest, StartUpOpensTheScreenADayLaterAndASecondRunThatDayPaysNothing) {
    storedStreak(0, 25 * 3600);
    engine::SceneManager::loadSceneNow(kFirstScene);
    frames(kFadeFrames);
    ASSERT_EQ(scene(), "DailyLogin");
    EXPECT_EQ(store.flushedString("money"), "500");
    EXPECT_EQ(store.flushedString("numberLogin"), "1");
    EXPECT_EQ(bonus().LastLogin(), clock.now());

    // The next run, an hour later, goes straight to the main menu, and a forced visit pays nothing.
    clock.advanceHours(1);
    // No init() here: the first scene has to build the profiles itself from what the first run
    // flushed.
    ProfileManager::resetForTests();
    engine::SceneManager::loadSceneNow(kFirstScene);
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
    open("DailyLogin");
    frames(1);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(profile().Money(), 500);
    EXPECT_EQ(bonus().NumberLogin(), 1);
}

TEST_F(DailyLoginTest, TheStripShowsTheDaysReachedTheCurrentDayAndTheTitlesRewards) {
    struct Case {
        int numberLogin, score;
        const char* labels[7];
    };
    // The stored streak is the day before the one shown: after 30 hours 0, 3 and 5 become days 1,
    // 4 and 6. The labels agree with the items stored in the test above: on day 4 at score 500000,
    // "l":1 reads 40%, and on day 6 at 16000000, "l":4 reads 100%.
    const Case cases[] = {
        {0, 0, {"500\ncoins", "750\ncoins", "Acceleration\n10s", "Nitro\n20%", "Police\nlicense 10s", "Nitro\n20%", "Reward\nX2"}},
        {3, 500000, {"900\ncoins", "1550\ncoins", "Acceleration\n20s", "Nitro\n40%", "Police\nlicense 20s", "Nitro\n60%", "Reward\nX2"}},
        {5, 16000000, {"1400\ncoins", "2550\ncoins", "Acceleration\n30s", "Nitro\n80%", "Police\nlicense 30s", "Nitro\n100%", "Reward\nX2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numberLogin);
        resetStatics();
        ProfileManager::init();
        storedStreak(c.numberLogin, 30 * 3600, c.score);
        auto& layout = open("DailyLogin");
        const int day = bonus().NumberLogin();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(driver->text("dailyRewardLabel_" + std::to_string(i)), c.labels[i]);
            // Days count from 1 and controls from 0. On day 4 the controls 0 to 3 are lit, and the
            // animation plays on control 3 alone.
            EXPECT_EQ(driver->enabled("dayImageList_" + std::to_string(i)), i < day);
            EXPECT_EQ(driver->enabled("dayList_" + std::to_string(i)), i < day);
            EXPECT_EQ(layout.findTween("tweenFloatAnimation_" + std::to_string(i))->isPlaying(), i == day - 1);
        }
        // The collect button is moved under or over the current day, so its x has to match that
        // day's image.
        EXPECT_FLOAT_EQ(layout.find("collectButton")->position().x, layout.find("dayImageList_" + std::to_string(day - 1))->position().x);
    }
}

TEST_F(DailyLoginTest, CollectLeavesForTheMainMenuWithTheRewardAlreadyPaid) {
    storedStreak(1, 30 * 3600);
    open("DailyLogin");
    // The 750 coins are there before the button is touched; the same amount after leaving shows
    // that collecting adds nothing.
    EXPECT_EQ(profile().Money(), 750);
    ASSERT_TRUE(driver->press("collectButton"));
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(profile().Money(), 750);

    // Puts the streak back to day 1 and the money to 0, since the first half has already moved
    // both on.
    storedStreak(1, 30 * 3600);
    open("DailyLogin");
    back(); // the back key collects as the button does
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
}

// Needs no scene or profile, hence the plain TEST. Days run from 1 to 7, and 0 and 8 are the
// nearest values outside.
TEST(DailyStripText, ADayOutsideTheStripHasNoText) {
    EXPECT_EQ(DailyStrip::rewardText(0, 3), "");
    EXPECT_EQ(DailyStrip::rewardText(8, 3), "");
}

} // namespace
} // namespace vantorel
