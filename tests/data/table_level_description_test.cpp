/*
 * Tests how a career level is turned into the global race set-up in GameData. Since a level writes
 * only the fields its mode uses, each check first fills the fields with marker values, then
 * configures the level and takes a snapshot. A marker that is still there shows an untouched
 * field. The order matters: without fresh markers, values from the previous level would look like
 * values written by this one.
 */
#include <map>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/level_description.hpp"
#include "engine/core/log.hpp"

namespace vantorel {
namespace {

// Values no level writes, to see which fields a level leaves alone.
void markSetUp() {
    GameData::selectedMap = GameData::BRAZIL;
    GameData::selectedMode = GameData::CHECK_POINT;
    GameData::numberPlayers = 99;
    GameData::numberRaces = 99;
    GameData::durationFirst = 999.0f;
    GameData::durationSecond = 999.0f;
    GameData::durationThird = 999.0f;
    GameData::numberCheckpoints = 99;
    GameData::timeBetweenEliminate = 25.0f;
}

struct RaceSetUp {
    GameData::MAP_NAME map;
    GameData::GAME_MODE mode;
    int players, races, checkpoints;
    float first, second, third, eliminate;
    bool operator==(const RaceSetUp&) const = default;
};

RaceSetUp current() {
    // The values are matched to the members of RaceSetUp by position, so a change in the order
    // there must be repeated here. Two swapped int fields would still compile.
    return {GameData::selectedMap, GameData::selectedMode, GameData::numberPlayers, GameData::numberRaces,
            GameData::numberCheckpoints, GameData::durationFirst, GameData::durationSecond,
            GameData::durationThird, GameData::timeBetweenEliminate};
}

class LevelDescriptionTest : public ::testing::Test {
protected:
    // GameData is static and outlives a test, so it is reset on both sides to keep the markers
    // from leaking into other tests.
    LevelDescriptionTest() { GameData::resetForTests(); }
    ~LevelDescriptionTest() override { GameData::resetForTests(); }
};

TEST_F(LevelDescriptionTest, EveryLevelWritesExactlyTheFieldsOfItsMode) {
    std::map<GameData::GAME_MODE, int> perMode;
    for (int level = 0; level < 124; ++level) {
        markSetUp();
        LevelDescription::configLevel(level);
        const RaceSetUp s = current();
        ++perMode[s.mode];
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(s.eliminate, 25.0f);
        // Only a time trial has target times. In the other modes the three durations must keep
        // their 999 marker.
        if (s.mode != GameData::TIME_TRIAL) {
            EXPECT_EQ(s.first, 999.0f);
            EXPECT_EQ(s.second, 999.0f);
            EXPECT_EQ(s.third, 999.0f);
        }
        if (s.mode != GameData::CHECK_POINT) {
            EXPECT_EQ(s.checkpoints, 99);
        }
        switch (s.mode) {
        case GameData::TIME_TRIAL:
            EXPECT_EQ(s.players, 1);
            EXPECT_EQ(s.races, 1);
            EXPECT_GT(s.first, 0.0f);
            // The times are limits for first, second and third place, so they must grow: level 3
            // has 50, 55 and 60.
            EXPECT_LT(s.first, s.second);
            EXPECT_LT(s.second, s.third);
            break;
        case GameData::ELIMINATION:
            EXPECT_EQ(s.races, 99); // the laps of the set-up before stay
            EXPECT_GE(s.players, 5);
            EXPECT_LE(s.players, 6);
            break;
        case GameData::CHECK_POINT:
            EXPECT_GT(s.checkpoints, 0);
            EXPECT_LT(s.checkpoints, 99);
            // A checkpoint race has the same limits on players and laps as a classic one, so it
            // shares those checks after its own.
            [[fallthrough]];
        case GameData::CLASSIC:
            EXPECT_GE(s.players, 5);
            EXPECT_LE(s.players, 6);
            EXPECT_GE(s.races, 1);
            EXPECT_LE(s.races, 4);
            break;
        }
    }
    // The four counts add up to 124, one mode for each career level. Moving a level to another
    // mode changes two of them.
    EXPECT_EQ(perMode[GameData::CLASSIC], 34);
    EXPECT_EQ(perMode[GameData::TIME_TRIAL], 31);
    EXPECT_EQ(perMode[GameData::CHECK_POINT], 29);
    EXPECT_EQ(perMode[GameData::ELIMINATION], 30);
}

TEST_F(LevelDescriptionTest, RowsOfEachMode) {
    struct Case {
        int level;
        RaceSetUp expected;
    };
    // In the expected rows 99 and 999 mean "left alone". Level 64 writes 6 players, 4 laps and 17
    // checkpoints but no times, while the elimination at level 70 writes only its map, mode and 5
    // players.
    const Case cases[] = {
        {0, {GameData::USA, GameData::CLASSIC, 6, 1, 99, 999.0f, 999.0f, 999.0f, 25.0f}},
        {3, {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 99, 50.0f, 55.0f, 60.0f, 25.0f}},
        {64, {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 4, 17, 999.0f, 999.0f, 999.0f, 25.0f}},
        {70, {GameData::PHILIPPINES, GameData::ELIMINATION, 5, 99, 99, 999.0f, 999.0f, 999.0f, 25.0f}},
        {123, {GameData::CHINA, GameData::TIME_TRIAL, 1, 1, 99, 32.0f, 36.0f, 40.0f, 25.0f}},
    };
    for (const Case& c : cases) {
        markSetUp();
        LevelDescription::configLevel(c.level);
        EXPECT_TRUE(current() == c.expected) << "level " << c.level;
    }
}

TEST_F(LevelDescriptionTest, IndexesOutsideTheCareerChangeNothing) {
    for (int level : {124, -1, -100, 1000}) {
        markSetUp();
        const RaceSetUp before = current();
        // Declared inside the loop so that each index has to produce its own log line.
        engine::LogCapture log;
        LevelDescription::configLevel(level);
        EXPECT_TRUE(current() == before) << "level " << level;
        EXPECT_TRUE(log.contains("LevelDescription")) << "level " << level;
    }
}

} // namespace
} // namespace vantorel
