// Reward and score of a race: the single-precision sums, season factors, boosters and guards.
#include <gtest/gtest.h>

#include <limits>

#include "data/game_data.hpp"
#include "data/money.hpp"
#include "race/race_score.hpp"

using namespace vantorel;

namespace {

// One finish and the reward expected for it. In the career rows preCompleted is 40 % of first with
// the fraction dropped: 1620 gives 648, and 3509 gives 1403.6, so 1403. Quick rows use level -1
// and repeat the same number, because the test does not try the flag on them.
struct RewardCase {
    const char* name;
    int level;
    GameData::GAME_MODE mode;
    GameData::MAP_NAME map;
    int rank;
    int first;         // table reward of a first finish
    int preCompleted;  // of a later finish of the same level
};

// Rows marked * differ from a double-precision computation of the same formula.
const RewardCase kRewards[] = {
    {"quick EGYPT 1", -1, GameData::CLASSIC, GameData::EGYPT, 1, 1350, 1350},
    {"quick EGYPT 2", -1, GameData::CLASSIC, GameData::EGYPT, 2, 850, 850},
    {"quick EGYPT 3", -1, GameData::CLASSIC, GameData::EGYPT, 3, 400, 400},
    {"quick EGYPT 4", -1, GameData::CLASSIC, GameData::EGYPT, 4, 0, 0},
    {"career 0 place 1", 0, GameData::CLASSIC, GameData::USA, 1, 1620, 648},
    {"career 0 place 2", 0, GameData::CLASSIC, GameData::USA, 2, 1020, 408},
    {"career 0 place 3", 0, GameData::CLASSIC, GameData::USA, 3, 480, 192},
    {"career 0 place 4", 0, GameData::CLASSIC, GameData::USA, 4, 0, 0},
    {"career 10 place 1", 10, GameData::TIME_TRIAL, GameData::INDIA, 1, 2170, 868},
    {"career 10 place 2", 10, GameData::TIME_TRIAL, GameData::INDIA, 2, 1470, 588},
    {"career 10 place 3 *", 10, GameData::TIME_TRIAL, GameData::INDIA, 3, 910, 364},
    {"career 10 EGYPT *", 10, GameData::CLASSIC, GameData::EGYPT, 1, 1890, 756},
    {"season 8 place 1 *", 106, GameData::CLASSIC, GameData::VIET_NAM, 1, 3509, 1403},
    {"season 8 place 2", 106, GameData::CLASSIC, GameData::VIET_NAM, 2, 2210, 884},
    {"season 8 place 3", 106, GameData::CLASSIC, GameData::VIET_NAM, 3, 1040, 416},
};

TEST(RaceScore, RewardByPlaceAndCompletionPlusCoinsAndTheDoubleReward) {
    for (const RewardCase& c : kRewards) {
        // Outside the career a level is never pre-completed, so the flag would change nothing.
        const bool career = c.level >= 0;
        // Zero coins and no booster leave the bare table reward, the figure that the booster check
        // below doubles.
        EXPECT_EQ(RaceScore::reward(c.level, c.mode, c.map, c.rank, false, false, 0), c.first) << c.name;
        if (career) {
            EXPECT_EQ(RaceScore::reward(c.level, c.mode, c.map, c.rank, true, false, 0), c.preCompleted) << c.name;
        }
        // Coins picked up are paid as they are; the booster doubles the table reward only.
        EXPECT_EQ(RaceScore::reward(c.level, c.mode, c.map, c.rank, false, true, 37), 37 + 2 * c.first) << c.name;
    }
    // A first place on EGYPT adds 1350 to a coin count already at the int maximum, so the sum has
    // to stop at that maximum.
    EXPECT_EQ(RaceScore::reward(-1, GameData::CLASSIC, GameData::EGYPT, 1, false, false,
                                std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max())
        << "a damaged coin count must not wrap";
}

// One finish and the score expected for it. Level -1 stops at the base score; any other level also
// goes through the season factor.
struct ScoreCase {
    const char* name;
    RaceTotals totals;
    float time;
    int rank;
    int level;  // -1 quick
    int score;  // before the double-score booster
};

// With empty totals just place and time count: 250 for first place, 50 less for each place after
// it, plus 2000 / time. At 100 s that is 250 + 20 = 270, and sixth place keeps the 20 alone.
const RaceTotals kNone{};
// Six of the seven fields are nonzero, some with fractions, so a lost or wrongly weighted term
// shows up in the 1428 of the quick row.
const RaceTotals kBusy{12.5f, 3.25f, 60.0f, 4, 350, 8.75f, 0};

// The career rows fit a factor of 1 + season / 10: level 0 is season 1 (270 x 1.1 = 297) and level
// 106 is season 8 (1428 x 1.8 = 2570.4, so 2570). In the season 3 row marked *, 330 x 1.3 is 429
// on paper, but the float product falls just below and truncates to 428.
const ScoreCase kScores[] = {
    {"quick 1", kNone, 100.0f, 1, -1, 270},
    {"quick 2", kNone, 100.0f, 2, -1, 220},
    {"quick 3", kNone, 100.0f, 3, -1, 170},
    {"quick 4", kNone, 100.0f, 4, -1, 120},
    {"quick 5", kNone, 100.0f, 5, -1, 70},
    {"quick 6", kNone, 100.0f, 6, -1, 20},
    {"career 0 place 1", kNone, 100.0f, 1, 0, 297},
    {"career 0 place 2", kNone, 100.0f, 2, 0, 242},
    {"career 0 place 3", kNone, 100.0f, 3, 0, 187},
    {"career 0 place 4", kNone, 100.0f, 4, 0, 132},
    {"quick, 2000/t rounded *", kNone, 66.66667f, 1, -1, 280},
    {"career 0, 2000/t rounded *", kNone, 66.66667f, 1, 0, 308},
    {"season 3 *", {0, 0, 0, 2, 80, 0, 0}, 100.0f, 2, 22, 428},
    {"season 4 *", {0, 0, 0, 0, 50, 0, 0}, 100.0f, 4, 36, 238},
    {"every term, quick", kBusy, 95.3f, 2, -1, 1428},
    {"every term, season 1", kBusy, 95.3f, 2, 0, 1570},
    {"every term, season 3", kBusy, 95.3f, 2, 22, 1856},
    {"every term, season 8", kBusy, 95.3f, 2, 106, 2570},
    {"race time 0 adds no time term", kNone, 0.0f, 1, -1, 250},
};

TEST(RaceScore, ScoreInSinglePrecisionWithTheSeasonFactor) {
    for (const ScoreCase& c : kScores) {
        int score = RaceScore::baseScore(c.totals, c.time, c.rank);
        // The factor is applied to the base score already cut to an int, so a fraction is dropped
        // twice: 1428 x 1.1 = 1570.8 becomes 1570.
        if (c.level >= 0) score = RaceScore::careerScore(score, c.level);
        EXPECT_EQ(score, c.score) << c.name;
    }
}

// The expected payout is the bet times half the number of cars: two cars pay 1000 once, six pay it
// three times.
TEST(RaceScore, NetworkedBetsPayByCarsAndScaleTheScoreByBet) {
    EXPECT_EQ(RaceScore::addBetReward(100, 1000, 2), 1100);
    // 1001 x 1.5 = 1501.5, an odd bet chosen so that the half has to be dropped.
    EXPECT_EQ(RaceScore::addBetReward(100, 1001, 3), 100 + 1501) << "fractional products are truncated";
    EXPECT_EQ(RaceScore::addBetReward(100, 1000, 6), 3100);
    // Half a bet for one car would be 500, so this case needs its own guard.
    EXPECT_EQ(RaceScore::addBetReward(100, 1000, 1), 100) << "no bet is paid without opponents";
    // The score factor depends on the exact bet: 1000 gives 270 x 1.3 = 351 and 500000 gives 270 x
    // 2 = 540.
    EXPECT_EQ(RaceScore::betScore(270, 1000), 351);
    EXPECT_EQ(RaceScore::betScore(270, 500000), 540);
    EXPECT_EQ(RaceScore::betScore(270, 1234), 270) << "other bets leave the score";
}

} // namespace
