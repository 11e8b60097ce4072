/*
 * Tests the player's profile against an in-memory preference store and a clock the tests control.
 * Most cases change the profile through its setters, then compare its answers with the text in the
 * store; the loading cases go the other way, planting text and calling load. Watch the numbering:
 * levels count from 0, while seasons count from 1 in some calls and from 0 in others.
 */
#include <string>

#include <gtest/gtest.h>

#include "data/base_power_up.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

// Starts each test from a newly initialised profile whose first writes are already flushed, so
// later flush counts and stored values come from the test itself.
class UserProfileTest : public fixtures::ProfileTest {
protected:
    UserProfileTest() {
        ProfileManager::init();
        store.flush();
    }
    UserProfile& user() { return *ProfileManager::userProfile; }

    // Gives `stars` stars, filling levels in index order with up to five each.
    void giveStars(int stars) {
        // Seven stars, for example, give level 0 three main and two bonus stars, and level 1 two
        // main stars. Records left from before are not cleared, and stars must not exceed five
        // times the number of levels.
        for (int i = 0; stars > 0; ++i) {
            int m = std::min(3, stars);
            user().mapProfile[i].MainMission(m);
            stars -= m;
            if (stars > 0) user().mapProfile[i].FirstMission(true), --stars;
            if (stars > 0) user().mapProfile[i].SecondMission(true), --stars;
        }
    }
};

TEST_F(UserProfileTest, SelectedCarWritesOnlyOnAChange) {
    // Car 0 is already the selected one, so choosing it leaves the key absent.
    user().SelectedCar(0);
    EXPECT_FALSE(store.hasKey("selectedCar"));
    user().SelectedCar(4);
    EXPECT_EQ(store.getString("selectedCar"), "4");
    // The marker differs from anything the setter would write, so its survival shows that choosing
    // car 4 again skipped the store.
    store.setString("selectedCar", "marker");
    user().SelectedCar(4);
    EXPECT_EQ(store.getString("selectedCar"), "marker");
}

TEST_F(UserProfileTest, FreshProfileAnswersTheProgressQuestions) {
    EXPECT_EQ(user().getNumberStar(), 0);
    EXPECT_EQ(user().getNumberCar(), 1);
    EXPECT_EQ(user().getHighestLevel(), 1);
    EXPECT_TRUE(user().isLevelUnlocked(0));
    EXPECT_FALSE(user().isLevelUnlocked(1));
    EXPECT_TRUE(user().isSeasonUnlocked(1));
    EXPECT_FALSE(user().isSeasonUnlocked(2));
    EXPECT_EQ(user().getNumberFullyUpgradeCars(), 0);
    EXPECT_EQ(user().playerName, "NO NAME");
    EXPECT_EQ(user().facebookID, "0");
    EXPECT_TRUE(user().useFacebookAvatar);
    // With nothing saved, a season answers with its own first level, counted from 0: season 2
    // starts at level 10 and season 3 at 22.
    const int firstLevels[] = {0, 10, 22, 36, 52, 70, 88, 106};
    for (int season = 1; season <= 8; ++season)
        EXPECT_EQ(user().getLastSelectedLevelInSeason(season), firstLevels[season - 1]);
}

TEST_F(UserProfileTest, SeasonsUnlockAtTheirStarThresholds) {
    struct Case {
        int stars;
        int lastOpenSeason;
    };
    // Pairs such as 29 and 30 or 499 and 500 stand on both sides of a threshold, which opens the
    // season at exactly its star count.
    const Case cases[] = {{29, 1}, {30, 2}, {69, 2}, {70, 3}, {120, 4}, {209, 4}, {210, 5},
                          {300, 6}, {400, 7}, {499, 7}, {500, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // Cleared records make the star count belong to this case alone.
        for (auto& map : user().mapProfile) map.mapProfileData = {};
        giveStars(c.stars);
        ASSERT_EQ(user().getNumberStar(), c.stars);
        for (int season = 1; season <= 8; ++season) EXPECT_EQ(user().isSeasonUnlocked(season), season <= c.lastOpenSeason) << season;
    }
    EXPECT_FALSE(user().isSeasonUnlocked(0));
    EXPECT_FALSE(user().isSeasonUnlocked(9));
}

TEST_F(UserProfileTest, StarsCountBonusMissionsAndSplitBySeason) {
    // The by-season counts number seasons from 0, unlike isSeasonUnlocked: index 6 ends at level
    // 105 and index 7 starts at 106. Index 7 gets two stars from level 106 and one from 107, which
    // makes 3, and the total is 3 + 3 = 6.
    user().mapProfile[105].MainMission(3);
    user().mapProfile[106].MainMission(1);
    user().mapProfile[106].FirstMission(true);
    user().mapProfile[107].SecondMission(true); // a bonus mission alone plays no level
    EXPECT_EQ(user().getNumberStarsBySeason(6), 3);
    EXPECT_EQ(user().getPlayedMapsBySeason(6), 1);
    EXPECT_EQ(user().getNumberStarsBySeason(7), 3);
    EXPECT_EQ(user().getPlayedMapsBySeason(7), 1);
    EXPECT_EQ(user().getNumberStar(), 6);
    EXPECT_EQ(user().getPlayedMapsBySeason(8), 0);
    EXPECT_EQ(user().getNumberStarsBySeason(-1), 0);

    // Levels 106 to 123 are 18 levels. Level 107 now has a main star as well, so it counts as
    // played.
    for (int i = 106; i <= 123; ++i) user().mapProfile[i].MainMission(1);
    EXPECT_EQ(user().getPlayedMapsBySeason(7), 18);
    for (int i = 0; i <= 9; ++i) user().mapProfile[i].MainMission(2);
    EXPECT_EQ(user().getPlayedMapsBySeason(0), 10);
    EXPECT_EQ(user().getNumberStarsBySeason(0), 20);
    EXPECT_EQ(user().getPlayedMapsBySeason(1), 0);
}

TEST_F(UserProfileTest, HighestLevelAndUnlockingFollowTheRecords) {
    user().mapProfile[0].MainMission(1);
    EXPECT_EQ(user().getHighestLevel(), 1);
    EXPECT_TRUE(user().isLevelUnlocked(1));
    EXPECT_FALSE(user().isLevelUnlocked(2));
    // The highest level is given counting from 1, so the record at index 40 reads as 41. Unlocking
    // looks at the main mission of the level before, which is why level 41 stays shut.
    user().mapProfile[40].SecondMission(true);
    EXPECT_EQ(user().getHighestLevel(), 41) << "a bonus mission alone is progress";
    EXPECT_FALSE(user().isLevelUnlocked(41)) << "but unlocks nothing";
    user().mapProfile[123].MainMission(2);
    EXPECT_EQ(user().getHighestLevel(), 124);
    // Level 124 opens by the same rule, because 123 has main stars; 125 has no such level before
    // it.
    EXPECT_TRUE(user().isLevelUnlocked(124));
    EXPECT_FALSE(user().isLevelUnlocked(125));
    EXPECT_FALSE(user().isLevelUnlocked(-1));
}

TEST_F(UserProfileTest, AvatarsUseTheirBitOfOneOfTwoMasks) {
    struct Case {
        int avatar;
        const char* key;
        int mask;
    };
    // The bit is the avatar number less 10, modulo 32, and the second mask takes over from avatar
    // 40. So 41 gives bit 31, 42 gives 32 and wraps to bit 0, and 69 gives 59 and lands on bit 27.
    // Bit 31 is the sign bit, so that mask is stored as a negative number.
    const Case cases[] = {{10, "boughtAvatar_1", 1 << 0},  {39, "boughtAvatar_1", 1 << 29},
                          {40, "boughtAvatar_2", 1 << 30}, {41, "boughtAvatar_2", static_cast<int>(1u << 31)},
                          {42, "boughtAvatar_2", 1 << 0},  {69, "boughtAvatar_2", 1 << 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.avatar);
        // Both masks are emptied so that the later one-bit check sees this avatar alone.
        user().AvatarBought_1(0);
        user().AvatarBought_2(0);
        EXPECT_FALSE(user().isAvatarBought(c.avatar));
        user().boughtAvatar(c.avatar);
        EXPECT_TRUE(user().isAvatarBought(c.avatar));
        EXPECT_EQ(store.getString(c.key), std::to_string(c.mask));
        EXPECT_EQ(user().avatarBought_1 | user().avatarBought_2, c.mask) << "one bit only";
    }
    engine::LogCapture log;
    // Avatar 5 lies below the recorded range. The masks must still hold bit 27, left by avatar 69
    // in the last case.
    user().boughtAvatar(5);
    EXPECT_FALSE(user().isAvatarBought(5));
    EXPECT_EQ(user().avatarBought_1 | user().avatarBought_2, 1 << 27) << "free avatars are never recorded";
}

TEST_F(UserProfileTest, BoughtBoostersAreBitsOfOneMask) {
    user().saveBoughtPowerUp(1);
    user().saveBoughtPowerUp(7);
    EXPECT_TRUE(user().isPowerUpBought(1));
    EXPECT_TRUE(user().isPowerUpBought(7));
    EXPECT_FALSE(user().isPowerUpBought(0));
    EXPECT_TRUE(user().isPowerUpBought(33)) << "bit 33 wraps to bit 1";
    // Bits 1 and 7 make 2 + 128 = 130.
    EXPECT_EQ(store.getString("boughtPowerUp"), "130");
}

TEST_F(UserProfileTest, VipRunsOutAfterItsHoursAndFlushes) {
    struct Case {
        int level;
        int minutesAgo;
        int levelAfter;
    };
    // Levels 1, 2 and 3 last 72, 168 and 360 hours. One minute before the end the level holds, and
    // at the exact end it drops to 0. Level 4 is still there after 10000 hours.
    const Case cases[] = {{1, 72 * 60 - 1, 1}, {1, 72 * 60, 0},   {2, 168 * 60 - 1, 2}, {2, 168 * 60, 0},
                          {3, 360 * 60 - 1, 3}, {3, 360 * 60, 0}, {4, 10000 * 60, 4},   {0, 10000 * 60, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.minutesAgo));
        user().VipLevel(c.level);
        user().LastBuyVip(clock.now().addMinutes(-c.minutesAgo));
        // Flushing here leaves nothing pending, so a rise in the count can come from checkVIP
        // alone, and it is expected just when the level dropped.
        store.flush();
        int flushes = store.flushCount();
        user().checkVIP();
        EXPECT_EQ(user().vipLevel, c.levelAfter);
        bool dropped = c.levelAfter != c.level;
        EXPECT_EQ(store.flushCount(), flushes + (dropped ? 1 : 0));
        EXPECT_EQ(store.flushedString("vip"), std::to_string(c.levelAfter));
        EXPECT_EQ(user().lastBuyVip, clock.now().addMinutes(-c.minutesAgo)) << "the purchase time stays";
    }
}

TEST_F(UserProfileTest, PowerUpStockRoundTripsAndCountsDuplicates) {
    // The input mixes the order of t and l, repeats an entry and leaves one rank out. Duplicates
    // are separate items, so type 2 at rank 1 counts as 2.
    store.setString("powerUp", R"([{"t":2,"l":1},{"t":2,"l":1},{"l":4,"t":0},{"t":2}])");
    user().load();
    EXPECT_EQ(user().getNumberPowerUpByType(BasePowerUp::NITRO_MULTIPLIER, 1), 2);
    EXPECT_EQ(user().getNumberPowerUpByType(BasePowerUp::ACCELERATION, 4), 1);
    EXPECT_EQ(user().getNumberPowerUpByType(BasePowerUp::NITRO_MULTIPLIER, 0), 1) << "a missing rank reads 0";
    EXPECT_EQ(user().getNumberPowerUpByType(BasePowerUp::HANDLING, 1), 0);

    user().powerUpList.push_back({5, 3});
    user().savePowerUp();
    // Saving keeps the list order but writes t before l and spells out a missing rank as 0, so the
    // text differs from what was loaded.
    const char* written = R"([{"t":2,"l":1},{"t":2,"l":1},{"t":0,"l":4},{"t":2,"l":0},{"t":5,"l":3}])";
    EXPECT_EQ(store.getString("powerUp"), written);
    EXPECT_EQ(user().powerUpData, written);

    // One bad element costs the whole stock: the first text has a valid entry before the 5, yet
    // the list ends up empty. Each failed load logs one message.
    for (const char* bad : {"[{\"t\":2,\"l\":1},5]", "{\"t\":2}", "[{\"t\":\"2\"}]", "not json"}) {
        SCOPED_TRACE(bad);
        store.setString("powerUp", bad);
        engine::LogCapture log;
        user().load();
        EXPECT_TRUE(user().powerUpList.empty());
        EXPECT_EQ(log.count("power-up"), 1u);
    }
    store.setString("powerUp", "");
    engine::LogCapture log;
    user().load();
    EXPECT_TRUE(user().powerUpList.empty());
    EXPECT_FALSE(log.contains("power-up")) << "empty text is an empty stock, not an error";
}

TEST_F(UserProfileTest, AnUnreadableRecordIsEchoedCutAndEscaped) {
    // The record opens with a terminal control sequence, which must reach the log as visible
    // escapes. The prefix is 10 characters, so the reported length is 1048576 + 10 = 1048586,
    // although the line itself stays under 400.
    store.setString("powerUp", "\x1b]0;owned\x07" + std::string(1 << 20, '['));
    engine::LogCapture log;
    user().load();
    ASSERT_EQ(log.count("power-up"), 1u);
    const std::string& line = log.lines().front();
    EXPECT_LT(line.size(), 400u);
    EXPECT_NE(line.find("\\x1b]0;owned\\x07["), std::string::npos) << line;
    EXPECT_NE(line.find("(1048586 characters)"), std::string::npos) << line;
}

TEST_F(UserProfileTest, AStoredNameLongerThanAPlayerCanTypeIsCutWhenRead) {
    // C3 89 is one letter in two UTF-8 bytes. The limit counts characters, so that letter leaves
    // room for MAX_NAME_LENGTH - 1 more, and the cut cannot split it.
    store.setString("playerName", "\xC3\x89" + std::string(1 << 20, 'e'));
    user().load();
    EXPECT_EQ(user().PlayerName(), "\xC3\x89" + std::string(UserProfile::MAX_NAME_LENGTH - 1, 'e'));
}

TEST_F(UserProfileTest, AddressHistoryThatCannotBeWrittenIsEmptiedAndTheOldTextKept) {
    std::string before = store.getString("ipHistory");
    // The bytes FF and FE do not occur in valid UTF-8, so this entry makes the whole list
    // impossible to write.
    user().ipHistoryList.push_back("\xff\xfe");
    engine::LogCapture log;
    user().saveIPHistory();
    EXPECT_TRUE(log.contains("Address history"));
    EXPECT_TRUE(user().ipHistoryList.empty());
    EXPECT_EQ(store.getString("ipHistory"), before);
}

TEST_F(UserProfileTest, LastSelectedLevelIsKeptPerSeason) {
    user().saveLastSelectedLevelInSeason(3, 25);
    EXPECT_EQ(user().getLastSelectedLevelInSeason(3), 25);
    // The key counts seasons from 0, so season 3 is stored under lastSelected_2.
    EXPECT_EQ(store.getString("lastSelected_2"), "25");
    engine::LogCapture log;
    // Seasons run from 1 to 8. Both calls outside that range log a message and must not create the
    // keys their numbers would lead to, lastSelected_8 and lastSelected_-1.
    user().saveLastSelectedLevelInSeason(9, 5);
    user().saveLastSelectedLevelInSeason(0, 5);
    EXPECT_EQ(log.count("season"), 2u);
    EXPECT_EQ(user().getLastSelectedLevelInSeason(9), 0);
    EXPECT_FALSE(store.hasKey("lastSelected_8"));
    EXPECT_FALSE(store.hasKey("lastSelected_-1"));
}

} // namespace
} // namespace vantorel
