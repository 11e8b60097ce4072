/*
 * Tests the coin rewards for races and achievements and the player titles derived from a score. A
 * race reward adds a mode amount and a map amount for the finishing place, then scales the sum by
 * season and, for a race completed before, down to 40 %. Titles come from score thresholds, and
 * the same thresholds give the progress bar. Achievement rewards are looked up by type and id, and
 * their totals are checked so that a changed amount shows up.
 */
#include <climits>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/reward_data.hpp"

namespace vantorel {
namespace {

struct RewardCase {
    int level;
    GameData::GAME_MODE mode;
    GameData::MAP_NAME map;
    int rank;
    bool preCompleted;
    int expected;
};

TEST(RewardData, RaceRewards) {
    // The factor grows by 0.2 per season, from 1.2 to 2.6 in the eighth, and the result is cut to
    // a whole number. At level 106, 1350 x 2.6 would be 3510, but the float product lies just
    // below it and gives 3509. A replay at level 10 gives 1890 x 0.4 = 756.
    const RewardCase cases[] = {
        // CLASSIC 600 + EGYPT 750 = 1350 for a win.
        {-1, GameData::CLASSIC, GameData::EGYPT, 1, false, 1350},  // quick race: no season factor
        {9, GameData::CLASSIC, GameData::EGYPT, 1, false, 1620},   // season 1: 1.2
        {10, GameData::CLASSIC, GameData::EGYPT, 1, false, 1890},  // season 2: 1.4
        {10, GameData::CLASSIC, GameData::EGYPT, 1, true, 756},    // completed before: 40 %
        {106, GameData::CLASSIC, GameData::EGYPT, 1, false, 3509}, // 2.6 is 2.5999999 in float
        {123, GameData::CLASSIC, GameData::EGYPT, 1, false, 3509},
        {-1, GameData::ELIMINATION, GameData::THAILAND, 3, false, 700},
        {-1, GameData::TIME_TRIAL, GameData::BRAZIL, 2, false, 850},
        {-1, GameData::CHECK_POINT, GameData::INDIA, 1, true, 580},
        {-1, GameData::CLASSIC, GameData::EGYPT, 4, false, 0},
        {-1, GameData::CLASSIC, GameData::EGYPT, 0, false, 0},
        {52, GameData::ELIMINATION, GameData::USA, 4, false, 0},
        // A mode or map outside its table pays nothing from that table only.
        {-1, static_cast<GameData::GAME_MODE>(4), GameData::EGYPT, 1, false, 750},
        {-1, GameData::CLASSIC, static_cast<GameData::MAP_NAME>(8), 1, false, 600},
        {-1, static_cast<GameData::GAME_MODE>(-1), static_cast<GameData::MAP_NAME>(-1), 1, false, 0},
    };
    for (const RewardCase& c : cases) {
        EXPECT_EQ(RewardData::getReward(c.level, c.mode, c.map, c.rank, c.preCompleted), c.expected)
            << "level " << c.level << " mode " << c.mode << " map " << c.map << " rank " << c.rank
            << " completed " << c.preCompleted;
    }
}

TEST(RewardData, EverySeasonPaysMoreAndEveryPlaceLess) {
    // First level of each season.
    const int firstLevel[] = {0, 10, 22, 36, 52, 70, 88, 106};
    // The loops count in int because a plain enum has no ++ operator, and the values are cast back
    // for the call.
    for (int mode = GameData::CLASSIC; mode <= GameData::ELIMINATION; ++mode) {
        for (int map = GameData::EGYPT; map <= GameData::USA; ++map) {
            const auto m = static_cast<GameData::GAME_MODE>(mode);
            const auto n = static_cast<GameData::MAP_NAME>(map);
            // Starting from the quick-race reward means that the first season must already pay
            // more than a race without a season factor.
            int previous = RewardData::getReward(-1, m, n, 1, false);
            for (int level : firstLevel) {
                const int reward = RewardData::getReward(level, m, n, 1, false);
                EXPECT_GT(reward, previous) << "mode " << mode << " map " << map << " level " << level;
                previous = reward;
            }
            // The places are compared at level -1, where no season factor is applied, so this
            // tests the sums of the mode and map amounts themselves.
            EXPECT_GT(RewardData::getReward(-1, m, n, 1, false), RewardData::getReward(-1, m, n, 2, false));
            EXPECT_GT(RewardData::getReward(-1, m, n, 2, false), RewardData::getReward(-1, m, n, 3, false));
        }
    }
}

// Here level is the score at which the next title begins, and progress is the score divided by it.
struct TitleCase {
    int score;
    int id;
    const char* text;
    int level;
    float progress;
};

TEST(RewardData, TitlesByScore) {
    // Scores on both sides of a threshold show that the threshold itself belongs to the higher
    // title: 19999 is still id 0 and 20000 is id 1. Progress counts from zero and not from the
    // start of the title, so a new Amateur stands at 20000 / 50000 = 0.4. The last title has no
    // next threshold and keeps its own, 16000000, with progress held at 1 even for INT_MAX.
    const TitleCase cases[] = {
        {0, 0, "Beginner", 20000, 0.0f},
        {19999, 0, "Beginner", 20000, 19999.0f / 20000.0f},
        {20000, 1, "Amateur", 50000, 0.4f},
        {50000, 2, "Mechanic", 200000, 0.25f},
        {199999, 2, "Mechanic", 200000, 199999.0f / 200000.0f},
        {200000, 3, "Professional", 400000, 0.5f},
        {400000, 4, "Bad boy", 700000, 400000.0f / 700000.0f},
        {700000, 5, "Dare devil", 2000000, 0.35f},
        {2000000, 6, "Master", 5000000, 0.4f},
        {5000000, 7, "Grand master", 9000000, 5000000.0f / 9000000.0f},
        {9000000, 8, "King", 16000000, 9000000.0f / 16000000.0f},
        {15999999, 8, "King", 16000000, 15999999.0f / 16000000.0f},
        {16000000, 9, "Overlord", 16000000, 1.0f},
        {INT_MAX, 9, "Overlord", 16000000, 1.0f},
        {-5, 0, "Beginner", 20000, 0.0f}, // a corrupt negative score draws an empty bar
    };
    for (const TitleCase& c : cases) {
        EXPECT_EQ(RewardData::getTitleID(c.score), c.id) << "score " << c.score;
        EXPECT_EQ(RewardData::getTitleText(RewardData::getTitleID(c.score)), c.text) << "score " << c.score;
        EXPECT_EQ(RewardData::getTitleLevel(c.score), c.level) << "score " << c.score;
        // Progress comes from a division, so a few units of float rounding are allowed, unlike in
        // the exact checks above.
        EXPECT_FLOAT_EQ(RewardData::getTitleProgress(c.score), c.progress) << "score " << c.score;
    }
}

TEST(RewardData, TitleTextOutsideTheTableIsBeginner) {
    EXPECT_EQ(RewardData::getTitleText(10), "Beginner");
    // Ids on both sides of the table give the lowest title, while 9 is still the last valid one.
    EXPECT_EQ(RewardData::getTitleText(-1), "Beginner");
    EXPECT_EQ(RewardData::getTitleText(9), "Overlord");
}

TEST(RewardData, AchievementRewardsAddUpPerFamily) {
    struct Family {
        GameData::ACHIEVEMENT_TYPE type;
        int count;
        int total;
    };
    // The count is the number of valid ids, which run from 0 to count - 1. The id equal to count
    // must already pay nothing.
    const Family families[] = {
        {GameData::CAR_ACHIEVEMENT, 10, 35800},
        {GameData::CHALLENGE_ACHIEVEMENT, 13, 136250},
        {GameData::SKILL_ACHIEVEMENT, 17, 5250},
        {GameData::STAR_ACHIEVEMENT, 16, 32550},
    };
    int all = 0;
    for (const Family& f : families) {
        int total = 0;
        for (int id = 0; id < f.count; ++id) {
            const int coins = RewardData::getAchievementReward(f.type, id);
            // Checked one by one because a sum alone could hide a zero entry behind a larger one.
            EXPECT_GT(coins, 0) << "type " << f.type << " id " << id;
            total += coins;
        }
        EXPECT_EQ(total, f.total) << "type " << f.type;
        EXPECT_EQ(RewardData::getAchievementReward(f.type, f.count), 0) << "type " << f.type;
        EXPECT_EQ(RewardData::getAchievementReward(f.type, -1), 0) << "type " << f.type;
        all += total;
    }
    // 35800 + 136250 + 5250 + 32550 = 209850, the coins for earning each achievement once.
    EXPECT_EQ(all, 209850);
    EXPECT_EQ(RewardData::getAchievementReward(GameData::SKILL_ACHIEVEMENT, 17), 0);
    EXPECT_EQ(RewardData::getAchievementReward(GameData::CHALLENGE_ACHIEVEMENT, 12), 40000);
    EXPECT_EQ(RewardData::getAchievementReward(static_cast<GameData::ACHIEVEMENT_TYPE>(4), 0), 0);
}

} // namespace
} // namespace vantorel
