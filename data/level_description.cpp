/*
 * Turns a career level number into the race set-up by copying one row of a constant table into the
 * static GameData fields. Map, mode and player count are written for each valid level, and the
 * mode then decides which further fields follow; the rest keep what an earlier set-up left there.
 * The level number itself is not stored in GameData::level, although opponent speeds and mission
 * flags are read through that field, so the caller has to set it separately.
 */
#include "data/level_description.hpp"

#include <string>

#include "data/game_data.hpp"
#include "engine/core/log.hpp"

namespace vantorel {
namespace {

// One career race. A field that the row's mode does not use holds 0 in the table, and configLevel
// does not copy it, so that 0 stays out of GameData. The members are filled by position, so a new
// one needs its value at the same place in each row.
struct LevelRow {
    GameData::MAP_NAME map;
    GameData::GAME_MODE mode;
    // 5 or 6, except in the TIME_TRIAL rows, where it is 1.
    int numberPlayers;
    // 1 to 3 for CLASSIC, 2 to 4 for CHECK_POINT and 1 for TIME_TRIAL.
    int numberRaces;            // unused by ELIMINATION
    // The three durations rise from first to third in each TIME_TRIAL row, as in 50, 55 and 60 for
    // level 3.
    float durationFirst;        // TIME_TRIAL only
    float durationSecond;
    float durationThird;
    int numberCheckpoints;      // CHECK_POINT only
};

// Has to equal the number of rows. A larger count would compile and fill the extra levels with
// zeros, that is EGYPT in CLASSIC mode with no players; a smaller one does not compile.
// EnemySpeedDescription and GameData test the level against counts of their own, so a longer
// career has to reach those as well.
constexpr int NUMBER_LEVEL = 124;

// The position of a row is its 0-based level number, which the trailing numbers repeat. Inserting
// a row shifts the later levels, and with them the mission records that GameData reads by the same
// number. Level 12, for example, reads as USA, CHECK_POINT, 6 players, 2 races, three unused
// durations and 6 checkpoints. Level 10 reads as a TIME_TRIAL for one player on INDIA with one
// race and durations of 100, 105 and 110.
constexpr LevelRow LEVELS[NUMBER_LEVEL] = {
    {GameData::USA, GameData::CLASSIC, 6, 1, 0.0f, 0.0f, 0.0f, 0}, // 0
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 1
    {GameData::THAILAND, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 2
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 50.0f, 55.0f, 60.0f, 0}, // 3
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 4
    {GameData::USA, GameData::TIME_TRIAL, 1, 1, 50.0f, 55.0f, 60.0f, 0}, // 5
    {GameData::THAILAND, GameData::CLASSIC, 5, 2, 0.0f, 0.0f, 0.0f, 0}, // 6
    {GameData::USA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 7
    {GameData::THAILAND, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 8
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 50.0f, 53.0f, 58.0f, 0}, // 9
    {GameData::INDIA, GameData::TIME_TRIAL, 1, 1, 100.0f, 105.0f, 110.0f, 0}, // 10
    {GameData::THAILAND, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 11
    {GameData::USA, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 6}, // 12
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 50.0f, 55.0f, 60.0f, 0}, // 13
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 14
    {GameData::THAILAND, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 15
    {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 8}, // 16
    {GameData::INDIA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 17
    {GameData::THAILAND, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 18
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 19
    {GameData::THAILAND, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 8}, // 20
    {GameData::INDIA, GameData::CLASSIC, 6, 1, 0.0f, 0.0f, 0.0f, 0}, // 21
    {GameData::EGYPT, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 7}, // 22
    {GameData::INDIA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 23
    {GameData::THAILAND, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 8}, // 24
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 45.0f, 50.0f, 55.0f, 0}, // 25
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 26
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 48.0f, 53.0f, 58.0f, 0}, // 27
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 28
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 29
    {GameData::USA, GameData::TIME_TRIAL, 1, 1, 48.0f, 53.0f, 58.0f, 0}, // 30
    {GameData::VIET_NAM, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 8}, // 31
    {GameData::THAILAND, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 32
    {GameData::INDIA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 33
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 48.0f, 53.0f, 58.0f, 0}, // 34
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 35
    {GameData::THAILAND, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 36
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 37
    {GameData::USA, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 38
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 44.0f, 49.0f, 54.0f, 0}, // 39
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 40
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 44.0f, 49.0f, 54.0f, 0}, // 41
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 42
    {GameData::INDIA, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 7}, // 43
    {GameData::THAILAND, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 44
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 47.0f, 52.0f, 57.0f, 0}, // 45
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 46
    {GameData::THAILAND, GameData::CLASSIC, 5, 2, 0.0f, 0.0f, 0.0f, 0}, // 47
    {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 48
    {GameData::INDIA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 49
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 44.0f, 49.0f, 54.0f, 0}, // 50
    {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 51
    {GameData::CHINA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 52
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 53
    {GameData::USA, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 54
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 47.0f, 52.0f, 57.0f, 0}, // 55
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 56
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 43.0f, 47.0f, 52.0f, 0}, // 57
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 58
    {GameData::CHINA, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 59
    {GameData::BRAZIL, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 60
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 46.0f, 51.0f, 56.0f, 0}, // 61
    {GameData::USA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 62
    {GameData::CHINA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 63
    {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 4, 0.0f, 0.0f, 0.0f, 17}, // 64
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 47.0f, 52.0f, 57.0f, 0}, // 65
    {GameData::BRAZIL, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 10}, // 66
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 67
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 68
    {GameData::CHINA, GameData::TIME_TRIAL, 1, 1, 45.0f, 50.0f, 57.0f, 0}, // 69
    {GameData::PHILIPPINES, GameData::ELIMINATION, 5, 0, 0.0f, 0.0f, 0.0f, 0}, // 70
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 71
    {GameData::VIET_NAM, GameData::CHECK_POINT, 6, 4, 0.0f, 0.0f, 0.0f, 18}, // 72
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 45.0f, 50.0f, 52.0f, 0}, // 73
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 74
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 43.0f, 47.0f, 52.0f, 0}, // 75
    {GameData::PHILIPPINES, GameData::CHECK_POINT, 5, 3, 0.0f, 0.0f, 0.0f, 13}, // 76
    {GameData::CHINA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 77
    {GameData::BRAZIL, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 78
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 46.0f, 51.0f, 55.0f, 0}, // 79
    {GameData::THAILAND, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 80
    {GameData::INDIA, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 10}, // 81
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 82
    {GameData::USA, GameData::TIME_TRIAL, 1, 1, 45.0f, 47.0f, 55.0f, 0}, // 83
    {GameData::BRAZIL, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 15}, // 84
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 85
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 86
    {GameData::CHINA, GameData::TIME_TRIAL, 1, 1, 40.0f, 45.0f, 50.0f, 0}, // 87
    {GameData::BRAZIL, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 88
    {GameData::CHINA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 89
    {GameData::VIET_NAM, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 10}, // 90
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 42.0f, 47.0f, 50.0f, 0}, // 91
    {GameData::INDIA, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 10}, // 92
    {GameData::PHILIPPINES, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 93
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 42.0f, 50.0f, 53.0f, 0}, // 94
    {GameData::CHINA, GameData::CHECK_POINT, 5, 3, 0.0f, 0.0f, 0.0f, 15}, // 95
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 96
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 97
    {GameData::CHINA, GameData::TIME_TRIAL, 1, 1, 36.0f, 40.0f, 45.0f, 0}, // 98
    {GameData::PHILIPPINES, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 12}, // 99
    {GameData::EGYPT, GameData::TIME_TRIAL, 1, 1, 42.0f, 46.0f, 50.0f, 0}, // 100
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 101
    {GameData::USA, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 15}, // 102
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 103
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 42.0f, 46.0f, 48.0f, 0}, // 104
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 105
    {GameData::VIET_NAM, GameData::CLASSIC, 6, 3, 0.0f, 0.0f, 0.0f, 0}, // 106
    {GameData::INDIA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 107
    {GameData::USA, GameData::CHECK_POINT, 6, 2, 0.0f, 0.0f, 0.0f, 10}, // 108
    {GameData::THAILAND, GameData::TIME_TRIAL, 1, 1, 40.0f, 42.0f, 46.0f, 0}, // 109
    {GameData::USA, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 110
    {GameData::EGYPT, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 10}, // 111
    {GameData::VIET_NAM, GameData::CLASSIC, 5, 2, 0.0f, 0.0f, 0.0f, 0}, // 112
    {GameData::CHINA, GameData::CHECK_POINT, 5, 3, 0.0f, 0.0f, 0.0f, 15}, // 113
    {GameData::BRAZIL, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 114
    {GameData::VIET_NAM, GameData::TIME_TRIAL, 1, 1, 32.0f, 42.0f, 45.0f, 0}, // 115
    {GameData::PHILIPPINES, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 116
    {GameData::USA, GameData::CLASSIC, 6, 2, 0.0f, 0.0f, 0.0f, 0}, // 117
    {GameData::VIET_NAM, GameData::CHECK_POINT, 5, 3, 0.0f, 0.0f, 0.0f, 15}, // 118
    {GameData::THAILAND, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 119
    {GameData::BRAZIL, GameData::CHECK_POINT, 6, 3, 0.0f, 0.0f, 0.0f, 15}, // 120
    {GameData::EGYPT, GameData::ELIMINATION, 6, 0, 0.0f, 0.0f, 0.0f, 0}, // 121
    {GameData::INDIA, GameData::CHECK_POINT, 5, 2, 0.0f, 0.0f, 0.0f, 10}, // 122
    {GameData::CHINA, GameData::TIME_TRIAL, 1, 1, 32.0f, 36.0f, 40.0f, 0}, // 123
};

} // namespace

// Writes in two steps: first the fields common to the modes, then those of the row's own mode. The
// untouched fields depend on what was set up before: level 3 followed by level 12 leaves durations
// of 50, 55 and 60 behind, which CHECK_POINT does not take from the table.
void LevelDescription::configLevel(int level) {
    // Tested before the table is indexed and before the first write, so the previous set-up stays
    // whole rather than half replaced.
    if (level < 0 || level >= NUMBER_LEVEL) {
        engine::Log::warning("LevelDescription: no career level " + std::to_string(level) + "; set-up unchanged");
        return;
    }
    const LevelRow& row = LEVELS[level];
    // These three are written whatever the mode, so that numberPlayers goes to 1 for a TIME_TRIAL
    // and back to 5 or 6 afterwards.
    GameData::selectedMap = row.map;
    GameData::selectedMode = row.mode;
    GameData::numberPlayers = row.numberPlayers;
    // The cases cover the four GAME_MODE values; a new mode needs a case here, or only map, mode
    // and player count would change.
    switch (row.mode) {
    // Level 1 sets 2 races; durations and checkpoints keep their former values.
    case GameData::CLASSIC:
        GameData::numberRaces = row.numberRaces;
        break;
    case GameData::TIME_TRIAL:
        GameData::numberRaces = row.numberRaces;
        // The three durations are written together so that they stay a rising set from one row;
        // mixed with another level's they could fall out of order, such as 100 from level 10
        // before 55 from level 3.
        GameData::durationFirst = row.durationFirst;
        GameData::durationSecond = row.durationSecond;
        GameData::durationThird = row.durationThird;
        break;
    case GameData::CHECK_POINT:
        GameData::numberRaces = row.numberRaces;
        // Neither count is derived from the other: level 22 sets 2 races with 7 checkpoints, level
        // 24 also 2 races but 8.
        GameData::numberCheckpoints = row.numberCheckpoints;
        break;
    // The row's race count is 0 and is not copied: level 2 after level 1 leaves numberRaces at 2.
    // timeBetweenEliminate is not in the table either and keeps its value.
    case GameData::ELIMINATION:
        // Eliminations end the race; the laps of the previous set-up stay.
        break;
    }
}

} // namespace vantorel
