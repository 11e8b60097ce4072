#pragma once

#include <array>

namespace vantorel {

class BaseCarData;
class Game;

// The values a bonus-mission test reads, for the current race only.
struct MissionInputs {
    float fly = 0.0f;         // seconds airborne
    float drift = 0.0f;       // seconds drifted
    float nitroTime = 0.0f;   // seconds of nitro burnt
    int nitros = 0;           // nitro pick-ups
    int coins = 0;            // coins picked up
    int obstacles = 0;        // obstacles hit
    float speed = 0.0f;       // highest speed, km/h
    bool isGoShortCut = false;
    bool isPoliceCaught = false;
    bool isUseNitro = false;

    // The player's car and the race flags of GameData.
    static MissionInputs of(const BaseCarData* car);
};

// One bonus-mission test: a flag or a threshold on one input, at least (>=) or above (>).
struct MissionTest {
    enum Kind { SHORTCUT, NO_SHORTCUT, NOT_CAUGHT, NO_NITRO, FLY, DRIFT, NITRO_TIME, NITROS, COINS, OBSTACLES, SPEED };
    Kind kind = SHORTCUT;
    float threshold = 0.0f;
    bool strict = false;

    bool passes(const MissionInputs& in) const;
};

// The two bonus missions of each career level, judged every running frame into
// GameData.FirstMission and GameData.SecondMission.
class MissionChecker {
public:
    static constexpr int NUMBER_LEVEL = 124;
    using LevelTests = std::array<MissionTest, 2>;

    static void checkMission(Game& game);
    // Both flags from the inputs at career index `level`; both false outside 0 to 123.
    static void checkMission(int level, const MissionInputs& inputs);
    // The tests of career index 0 to 123.
    static const std::array<LevelTests, NUMBER_LEVEL>& table();
};

} // namespace vantorel
