/*
 * Raises the car's acceleration multiplier to 100 when fired and sets it to 1 at the end, lasting
 * as long as its rank allows.
 */
#include "race/power_ups/acceleration_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float DURATIONS[POWER_UP_RANKS] = {10.0f, 15.0f, 20.0f, 25.0f, 30.0f};
} // namespace

AccelerationPowerUp::AccelerationPowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    value = 100.0f;
    // Rank 2 lasts 20 seconds.
    Duration(rankValue(DURATIONS, upgradeLevel));
}

std::string AccelerationPowerUp::ToString() const { return "Accel " + engine::Format::shortest(duration) + "s"; }

void AccelerationPowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    carData.AccelerationMultiplier(value);
}

void AccelerationPowerUp::endPowerUpDuration(CarData& carData) {
    // Writes a fixed 1, not the multiplier found when fired.
    carData.AccelerationMultiplier(1.0f);
    powerState = DISABLE;
}

} // namespace vantorel
