/*
 * Exercises the saved play statistics, the claimed-reward masks and the daily reset against a
 * preference store. Setters put text in the store at once, so the tests read the keys back
 * directly or load a second profile from them. The daily reset crosses into the daily bonus
 * profile, because the gift bits live there and not with the statistics. Both profiles are reached
 * through ProfileManager, which must be initialised first.
 */
#include <gtest/gtest.h>

#include "data/achievement_profile.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/game_data.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

class AchievementTest : public fixtures::ProfileTest {
protected:
    // The base fixture is constructed before this body runs, so init() finds whatever that fixture
    // has set up.
    AchievementTest() { ProfileManager::init(); }
    AchievementProfile& stats() { return *ProfileManager::achievementProfile; }
    DailyBonusProfile& bonus() { return *ProfileManager::dailyBonusProfile; }
};

TEST_F(AchievementTest, FloatStatisticsRoundTripExactly) {
    stats().DriftDuration(12.5f);
    stats().NitroUsingDuration(3.25f);
    stats().MaxSpeedReach(87.31f);
    stats().CoinEarn(1234.0f);
    stats().WinWithoutUsingNitro(true);
    stats().NumberPlayTimeTrial(4);
    EXPECT_EQ(store.getString("driftDuration"), "12.5");
    EXPECT_EQ(store.getString("nitroUsingDuration"), "3.25");
    EXPECT_EQ(store.getString("winWithoutUsingNitro"), "1");

    // A fresh object has none of the values in memory, so what it shows after load() came through
    // the stored text.
    AchievementProfile loaded;
    loaded.load();
    EXPECT_EQ(loaded.driftDuration, 12.5f);
    EXPECT_EQ(loaded.nitroUsingDuration, 3.25f);
    // 87.31 has no exact binary form, so this holds only if the text carries enough digits to give
    // back the same float.
    EXPECT_EQ(loaded.maxSpeedReach, 87.31f);
    EXPECT_EQ(loaded.coinEarn, 1234.0f);
    EXPECT_TRUE(loaded.winWithoutUsingNitro);
    EXPECT_EQ(loaded.numberPlayTimeTrial, 4);

    // A decimal comma makes the whole text unreadable: the result is 0, not 12.
    store.setString("flyDuration", "12,5");
    loaded.load();
    EXPECT_EQ(loaded.flyDuration, 0.0f);
}

TEST_F(AchievementTest, ClaimedRewardsAreOneBitPerTypeAndId) {
    const char* keys[] = {"carReward", "challengeReward", "skillReward", "starReward"};
    for (int type = GameData::CAR_ACHIEVEMENT; type <= GameData::STAR_ACHIEVEMENT; ++type) {
        SCOPED_TRACE(type);
        EXPECT_FALSE(stats().isGetReward(type, 16));
        stats().saveGetRewardAchievement(type, 16);
        EXPECT_TRUE(stats().isGetReward(type, 16));
        EXPECT_TRUE(stats().isGetReward(type, 48)) << "ids wrap at 32";
        EXPECT_FALSE(stats().isGetReward(type, 15));
        // Bit 16 alone is 1 << 16 = 65536. The key array is indexed by type, so its order must
        // follow the achievement constants.
        EXPECT_EQ(store.getString(keys[type]), "65536");
        for (int other = type + 1; other <= GameData::STAR_ACHIEVEMENT; ++other)
            EXPECT_FALSE(stats().isGetReward(other, 16)) << other;
    }
    // Id 32 wraps to bit 0, which joins the bit set in the loop: 65536 + 1 = 65537.
    stats().saveGetRewardAchievement(GameData::SKILL_ACHIEVEMENT, 32);
    EXPECT_EQ(store.getString("skillReward"), "65537");

    // Emptying the pending writes first makes the count below cover just the two calls with a bad
    // type.
    store.flush();
    stats().saveGetRewardAchievement(4, 1);
    stats().saveGetRewardAchievement(-1, 1);
    EXPECT_EQ(store.pendingCount(), 0u) << "a type outside 0 to 3 writes nothing";
    EXPECT_FALSE(stats().isGetReward(4, 16));
}

TEST_F(AchievementTest, DailyResetClearsCountersAndPerDayGiftsOnly) {
    stats().NumberPlayCareer(10);
    stats().NumberPlayClassic(3);
    stats().NumberPlayTimeTrial(2);
    stats().NumberPlayElimination(1);
    stats().NumberPlayCheckPoint(7);
    stats().NumberPlayMultiplayer(9);
    stats().NumberQuickRaceWin(5);
    for (int gift : {3, 5, 7, 11, 12, 16}) bonus().receiveGift(gift);

    stats().resetGift();
    for (int gift : {3, 5, 7}) EXPECT_TRUE(bonus().isReceiveGift(gift)) << gift;
    for (int gift = 11; gift <= 16; ++gift) EXPECT_FALSE(bonus().isReceiveGift(gift)) << gift;
    // Gifts 3, 5 and 7 leave 8 + 32 + 128 = 168, while the bits for 11, 12 and 16 are gone.
    EXPECT_EQ(store.getString("dailyGift"), std::to_string((1 << 3) | (1 << 5) | (1 << 7)));
    for (const char* key : {"numberPlayCareer", "numberPlayClassic", "numberPlayTimeTrial", "numberPlayElimination",
                            "numberPlayCheckPoint", "numberPlayMultiplayer"})
        EXPECT_EQ(store.getString(key), "0") << key;
    EXPECT_EQ(stats().numberPlayCareer + stats().numberPlayClassic + stats().numberPlayTimeTrial +
                  stats().numberPlayElimination + stats().numberPlayCheckPoint + stats().numberPlayMultiplayer,
              0);
    EXPECT_EQ(stats().numberQuickRaceWin, 5);
}

} // namespace
} // namespace vantorel
