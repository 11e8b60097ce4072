/*
 * Picks an opponent's top speed by one of two routes, chosen from the shared GameData::level. A
 * known career level leads to a per-season curve that grows with the distance into the season;
 * other levels take the player's own top speed plus a fixed offset. Unusable input is logged and
 * replaced by a default, so the caller gets a speed even without a player profile.
 */
#include "data/enemy_speed_description.hpp"

#include <cmath>
#include <string>

#include "data/all_car_description.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/season_description.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"

namespace vantorel {
namespace {

constexpr int NUMBER_OPPONENT = 5;
constexpr float DEFAULT_SPEED = 200.0f;

struct SeasonSpeed {
    float exponent;
    float base[NUMBER_OPPONENT]; // opponent indexes 1 to 5
};

// By season 1 to 8.
constexpr SeasonSpeed CAREER_SPEED[SeasonDescription::NUMBER_SEASON] = {
    {1.9f, {220.0f, 210.0f, 200.0f, 190.0f, 180.0f}},
    {1.81f, {250.0f, 240.0f, 230.0f, 210.0f, 190.0f}},
    {1.66f, {280.0f, 270.0f, 260.0f, 230.0f, 200.0f}},
    {1.58f, {300.0f, 290.0f, 280.0f, 250.0f, 220.0f}},
    {1.52f, {320.0f, 310.0f, 300.0f, 270.0f, 240.0f}},
    {1.52f, {350.0f, 340.0f, 330.0f, 300.0f, 270.0f}},
    {1.52f, {380.0f, 370.0f, 360.0f, 330.0f, 300.0f}},
    {1.42f, {420.0f, 410.0f, 400.0f, 370.0f, 340.0f}},
};

// Outside the career: km/h added to the player's own top speed, indexes 1 to 5.
constexpr float QUICK_RACE_OFFSET[NUMBER_OPPONENT] = {50.0f, 25.0f, 5.0f, -5.0f, -25.0f};

float careerSpeed(int level, int index) {
    const int season = SeasonDescription::getSeason(level + 1);
    // Seasons count from 1 and rows from 0, hence the minus 1; a season outside 1 to 8 would read
    // past the table.
    const SeasonSpeed& row = CAREER_SPEED[season - 1];
    const float d = static_cast<float>(level - SeasonDescription::getFirstLevelInSeason(season));
    // A distance of 3 in season 1 adds 3 to the power 1.9, about 8, so opponent 1 drives at about
    // 228 km/h.
    return std::pow(d, row.exponent) + row.base[index - 1];
}

float playerTopSpeed() {
    const UserProfile* profile = ProfileManager::userProfile.get();
    if (profile == nullptr) {
        engine::Log::warning("EnemySpeedDescription: no player profile; default top speed used");
        return DEFAULT_SPEED;
    }
    int car = profile->selectedCar;
    // Checked before the value is used as an index into carProfile.
    if (car < 0 || car >= UserProfile::NUMBER_CAR) {
        engine::Log::warning("EnemySpeedDescription: selected car " + std::to_string(car) + " unknown; car 0 used");
        car = 0;
    }
    return AllCarDescription::getCarSpeed(car, profile->carProfile[static_cast<std::size_t>(car)].Speed());
}

} // namespace

float EnemySpeedDescription::getEnemySpeed(int index) {
    if (index < 1 || index > NUMBER_OPPONENT) {
        engine::Log::warning("EnemySpeedDescription: no opponent index " + std::to_string(index) +
                             "; default top speed used");
        return DEFAULT_SPEED;
    }
    const int level = GameData::level;
    if (level >= 0 && level < SeasonDescription::NUMBER_LEVEL) {
        return careerSpeed(level, index);
    }
    // Any other level than -1 would raise a huge or negative distance into the season curve.
    if (level != -1) {
        engine::Log::warning("EnemySpeedDescription: career level " + std::to_string(level) +
                             " unknown; quick-race speeds used");
    }
    // With an own top speed of 200, opponent 1 gets 250 and opponent 5 gets 175.
    return playerTopSpeed() + QUICK_RACE_OFFSET[index - 1];
}

} // namespace vantorel
