// Career bonus missions: every one of the 248 tests at and just below its threshold, the strict
// ones, and the checker in a running race.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <utility>

#include "data/game_data.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/mission_checker.hpp"
#include "race_fixture.hpp"

using namespace vantorel;

namespace {

using Kind = MissionTest::Kind;

// The inputs that meet nothing but the flags' "not" tests.
MissionInputs nothing() { return MissionInputs{}; }

// Sets the test's input to `value`, or for a flag test, to meeting (met) or failing it.
MissionInputs with(const MissionTest& t, float value, bool met) {
    // Starts from the defaults and changes one field, so only the tested condition can make a
    // difference. Flag kinds ignore `value` and the others ignore `met`; the kinds that forbid
    // something store the opposite, so meeting NO_NITRO means isUseNitro is false.
    MissionInputs in = nothing();
    switch (t.kind) {
    case Kind::SHORTCUT: in.isGoShortCut = met; break;
    case Kind::NO_SHORTCUT: in.isGoShortCut = !met; break;
    case Kind::NOT_CAUGHT: in.isPoliceCaught = !met; break;
    case Kind::NO_NITRO: in.isUseNitro = !met; break;
    case Kind::FLY: in.fly = value; break;
    case Kind::DRIFT: in.drift = value; break;
    case Kind::NITRO_TIME: in.nitroTime = value; break;
    case Kind::SPEED: in.speed = value; break;
    case Kind::NITROS: in.nitros = static_cast<int>(value); break;
    case Kind::COINS: in.coins = static_cast<int>(value); break;
    case Kind::OBSTACLES: in.obstacles = static_cast<int>(value); break;
    }
    return in;
}

// Counts are held as whole numbers, so the nearest value below or above a threshold is one away,
// not one float step.
bool isCount(Kind k) { return k == Kind::NITROS || k == Kind::COINS || k == Kind::OBSTACLES; }
bool isFlag(Kind k) { return k == Kind::SHORTCUT || k == Kind::NO_SHORTCUT || k == Kind::NOT_CAUGHT || k == Kind::NO_NITRO; }

// Goes through the real entry point, which writes both results to GameData, and hands back the one
// asked for: 0 for the first mission, anything else for the second.
bool judged(int level, int which, const MissionInputs& in) {
    MissionChecker::checkMission(level, in);
    return which == 0 ? GameData::FirstMission : GameData::SecondMission;
}

class MissionCheckerTest : public ::testing::Test {
protected:
    // The results live in static data, so they are reset before and after each test to keep one
    // from leaking into the next.
    void SetUp() override { GameData::resetForTests(); }
    void TearDown() override { GameData::resetForTests(); }
};

TEST_F(MissionCheckerTest, EveryTestPassesAtItsThresholdAndFailsJustBelow) {
    // 124 levels with two tests each give the 248.
    for (int level = 0; level < MissionChecker::NUMBER_LEVEL; ++level) {
        for (int which = 0; which < 2; ++which) {
            const MissionTest& t = MissionChecker::table()[static_cast<std::size_t>(level)][static_cast<std::size_t>(which)];
            SCOPED_TRACE(testing::Message() << "index " << level << ", test " << which + 1);
            if (isFlag(t.kind)) {
                EXPECT_TRUE(judged(level, which, with(t, 0, true)));
                EXPECT_FALSE(judged(level, which, with(t, 0, false)));
                continue;
            }
            const float at = t.threshold;
            // nextafter gives the closest float on the side of its second argument, so `below`
            // steps toward 0, which needs a positive threshold. For a count of 3 the three inputs
            // are 2, 3 and 4.
            const float below = isCount(t.kind) ? at - 1.0f : std::nextafter(at, 0.0f);
            const float above = isCount(t.kind) ? at + 1.0f : std::nextafter(at, 1e9f);
            // A strict test fails at exactly its threshold and passes one step above; the others
            // pass at the threshold already.
            EXPECT_EQ(judged(level, which, with(t, at, true)), !t.strict);
            EXPECT_FALSE(judged(level, which, with(t, below, true)));
            EXPECT_TRUE(judged(level, which, with(t, above, true)));
        }
    }
}

TEST_F(MissionCheckerTest, TheTableHoldsItsKindsAndItsStrictTests) {
    std::map<Kind, int> count;
    std::set<std::pair<int, int>> strict;
    for (int level = 0; level < MissionChecker::NUMBER_LEVEL; ++level)
        for (int which = 0; which < 2; ++which) {
            const MissionTest& t = MissionChecker::table()[static_cast<std::size_t>(level)][static_cast<std::size_t>(which)];
            // A kind seen for the first time starts at 0 in the map, so the count needs no setup.
            ++count[t.kind];
            if (t.strict) strict.insert({level, which});
        }
    // The eleven counts add up to 248, so every test in the table belongs to one of these kinds.
    EXPECT_EQ(count[Kind::SHORTCUT], 47);
    EXPECT_EQ(count[Kind::NO_SHORTCUT], 2);
    EXPECT_EQ(count[Kind::NOT_CAUGHT], 19);
    EXPECT_EQ(count[Kind::NO_NITRO], 11);
    EXPECT_EQ(count[Kind::NITROS], 38);
    EXPECT_EQ(count[Kind::COINS], 16);
    EXPECT_EQ(count[Kind::OBSTACLES], 27);
    EXPECT_EQ(count[Kind::FLY], 21);
    EXPECT_EQ(count[Kind::DRIFT], 21);
    EXPECT_EQ(count[Kind::NITRO_TIME], 11);
    EXPECT_EQ(count[Kind::SPEED], 35);
    // "Fly for 5 seconds" at 51 and these speeds are strict, though their texts read "at least".
    const std::set<std::pair<int, int>> expected = {
        {51, 0},  {54, 0},  {65, 1},  {68, 1},  {74, 1},  {76, 1},  {77, 1},  {80, 0},  {83, 0},  {89, 0},
        {95, 1},  {96, 1},  {99, 1},  {100, 0}, {106, 1}, {108, 0}, {110, 1}, {116, 1}, {117, 1}, {120, 0},
    };
    // Compares whole sets of (index, test) pairs, so a missing strict test fails as surely as an
    // extra one.
    EXPECT_EQ(strict, expected);
}

TEST_F(MissionCheckerTest, TheRacesOwnCases) {
    MissionInputs in = nothing();
    in.isGoShortCut = true;
    // Just short of the second test of index 0; the race test further down meets it with 2.0.
    in.fly = 1.9f;
    MissionChecker::checkMission(0, in);
    EXPECT_TRUE(GameData::FirstMission);
    EXPECT_FALSE(GameData::SecondMission);

    in = nothing();
    in.fly = 5.0f;
    // The same five seconds fail the strict test at 51 and pass the one at 47.
    EXPECT_FALSE(judged(51, 0, in));
    EXPECT_TRUE(judged(47, 0, in));

    in = nothing();
    // Picking up nitros and using nitro are separate inputs, so one race can meet both tests of
    // this level.
    in.nitros = 6;
    MissionChecker::checkMission(60, in);
    EXPECT_TRUE(GameData::FirstMission && GameData::SecondMission) << "six pick-ups, nitro never used";

    in = nothing();
    in.isPoliceCaught = true;
    in.nitros = 3;
    MissionChecker::checkMission(10, in);
    EXPECT_TRUE(GameData::FirstMission);
    EXPECT_FALSE(GameData::SecondMission) << "caught once";

    in = nothing();
    in.isGoShortCut = true;
    // One shortcut input, two outcomes: it meets the first test at index 27 but not the one at 15.
    EXPECT_TRUE(judged(27, 0, in));
    EXPECT_FALSE(judged(15, 0, in));

    // Quick races and out-of-table levels clear both.
    GameData::FirstMission = GameData::SecondMission = true;
    // Both flags are set to true just before, and the input still has its shortcut, so false
    // afterwards can only come from the call clearing them.
    MissionChecker::checkMission(-1, in);
    EXPECT_FALSE(GameData::FirstMission || GameData::SecondMission);
    GameData::FirstMission = true;
    // Valid indices run from 0 to 123, which makes 124 the first one past the table.
    MissionChecker::checkMission(124, in);
    EXPECT_FALSE(GameData::FirstMission);
}

class MissionRaceTest : public vantorel::fixtures::RaceTest {};

TEST_F(MissionRaceTest, TheCarManagerJudgesEveryRunningFrameAndTheFinishKeepsTheLastFlags) {
    GameData::numberPlayers = 1;
    GameData::selectedMode = GameData::TIME_TRIAL;
    GameData::level = 0;
    // Mode, level and number of cars are set before this call, so the race starts with them.
    startRace();
    EXPECT_FALSE(GameData::FirstMission);
    GameData::isGoShortCut = true;
    // Exactly the threshold of the second mission. Nothing is judged until the next frame, which
    // then sets both flags.
    car(0)->getComponent<CarData>()->totalFlyTime = 2.0f;
    frames(1);
    EXPECT_TRUE(GameData::FirstMission);
    EXPECT_TRUE(GameData::SecondMission);
    // The finish frame leaves RUNNING before the missions would be judged again.
    GameData::isGoShortCut = false;
    // Puts the car just past the line. With the shortcut flag cleared, judging the missions once
    // more would turn FirstMission false, so a flag still true shows that the finish frame skipped
    // it.
    tracker(0).numberRaces = 0;
    tracker(0).nextWaypoint = 0;
    place(0, {0, 1, 3});
    frames(1);
    ASSERT_EQ(Game::gameState, Game::GAME_STATE::PRE_GAME_OVER);
    EXPECT_TRUE(GameData::FirstMission) << "the last running frame's flags";
}

} // namespace
