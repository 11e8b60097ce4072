/*
 * Holds the car's handling factor at 1 while active, then puts back the value saved when fired.
 */
#include "race/power_ups/handling_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float DURATIONS[POWER_UP_RANKS] = {10.0f, 15.0f, 20.0f, 25.0f, 30.0f};
} // namespace

HandlingPowerUp::HandlingPowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    Duration(rankValue(DURATIONS, upgradeLevel));
}

std::string HandlingPowerUp::ToString() const { return "Handling " + engine::Format::shortest(duration) + "s"; }

void HandlingPowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    // Must be read before the overwrite below. Firing again before the end would save 1 and lose
    // the car's own factor.
    initialHandlingFactor = carData.HandlingFactor();
    carData.HandlingFactor(1.0f);
}

void HandlingPowerUp::endPowerUpDuration(CarData& carData) {
    carData.HandlingFactor(initialHandlingFactor);
    powerState = DISABLE;
}

} // namespace vantorel
