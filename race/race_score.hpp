#pragma once

#include "data/game_data.hpp"

namespace vantorel {

// The player's race totals that the results read.
struct RaceTotals {
    float totalDriftTime = 0.0f;
    float totalFlyTime = 0.0f;
    float nitroEarned = 0.0f;
    int totalObstacleCollision = 0;
    int totalDollarEarned = 0;
    float nitroUsingDuration = 0.0f;
    int totalNumberNitroEarned = 0;
};

// The arithmetic of a race's reward and score, in single precision as the game has always
// computed it (a double-precision sum gives other results in some seasons).
class RaceScore {
public:
    // Coins picked up plus the level's reward for the place, the latter doubled by the booster.
    static int reward(int level, GameData::GAME_MODE mode, GameData::MAP_NAME map, int rank, bool isPreComleted,
                      bool isDoubleReward, int coins);
    // The score before the career factor and the boosters. A race time of 0 adds no time term.
    static int baseScore(const RaceTotals& totals, float stateTime, int rank);
    // The season factor of a career level (index 0 to 123).
    static int careerScore(int score, int level);
    // Networked races: the bet paid on a win by number of cars, and the score factor by bet.
    static int addBetReward(int reward, int betValue, int numberPlayers);
    static int betScore(int score, int betValue);
};

} // namespace vantorel
