/*
 * Works out a race's coins and score from the arguments alone, keeping no state between calls.
 * baseScore turns the race totals into points, careerScore and betScore scale a score, and reward
 * and addBetReward add coins. Float results pass through truncated on their way to int, and coin
 * sums through addMoneyClamped.
 */
#include "race/race_score.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/money.hpp"
#include "data/reward_data.hpp"
#include "data/season_description.hpp"

namespace vantorel {

namespace {
// Truncates toward zero into the int range.
int truncated(float value) {
    // Casting NaN or a float outside the int range to int is undefined behaviour, so these cases
    // are answered before the cast.
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}
} // namespace

int RaceScore::reward(int level, GameData::GAME_MODE mode, GameData::MAP_NAME map, int rank, bool isPreComleted,
                      bool isDoubleReward, int coins) {
    // Kept as long long so that doubling does not overflow int before the sum is clamped.
    const long long table = RewardData::getReward(level, mode, map, rank, isPreComleted);
    return addMoneyClamped(coins, (isDoubleReward ? 2 : 1) * table);
}

int RaceScore::baseScore(const RaceTotals& t, float stateTime, int rank) {
    // Added one term at a time, left to right, each rounded to float.
    float sum = 25.0f * t.totalDriftTime + 30.0f * t.totalFlyTime;
    sum = sum + 5.0f * t.nitroEarned;
    // 15LL makes the product 64 bits wide, so a large count cannot overflow int.
    sum = sum + static_cast<float>(15LL * t.totalObstacleCollision);
    sum = sum + static_cast<float>(t.totalDollarEarned);
    // Shorter times earn more: 100 s adds 20 points, 50 s adds 40.
    if (stateTime > 0.0f) sum = sum + 2000.0f / stateTime;
    // Places beyond six cannot happen; they would add nothing rather than take away.
    sum = sum + static_cast<float>(50 * std::max(0, 6 - rank));
    sum = sum + 10.0f * t.nitroUsingDuration;
    return truncated(sum);
}

int RaceScore::careerScore(int score, int level) {
    // Season 5 gives a factor of 1.5, so 200 points become 300.
    const float season = static_cast<float>(SeasonDescription::getSeason(level + 1));
    const float factor = 0.1f * season + 1.0f;
    return truncated(factor * static_cast<float>(score));
}

int RaceScore::addBetReward(int reward, int betValue, int numberPlayers) {
    float factor = 0.0f;
    // The factor is half the number of cars: a bet of 1000 among four cars adds 2000. Any other
    // count leaves the reward as it is.
    switch (numberPlayers) {
    case 2: factor = 1.0f; break;
    case 3: factor = 1.5f; break;
    case 4: factor = 2.0f; break;
    case 5: factor = 2.5f; break;
    case 6: factor = 3.0f; break;
    default: return reward;
    }
    return addMoneyClamped(reward, truncated(static_cast<float>(betValue) * factor));
}

int RaceScore::betScore(int score, int betValue) {
    float factor = 0.0f;
    // The bet must match a listed value exactly: 10000 turns 300 points into 450, while 10001
    // leaves them at 300.
    switch (betValue) {
    case 1000: factor = 1.3f; break;
    case 5000: factor = 1.4f; break;
    case 10000: factor = 1.5f; break;
    case 20000: factor = 1.6f; break;
    case 50000: factor = 1.7f; break;
    case 100000: factor = 1.8f; break;
    case 300000: factor = 1.9f; break;
    case 500000: factor = 2.0f; break;
    default: return score;
    }
    return truncated(static_cast<float>(score) * factor);
}

} // namespace vantorel
