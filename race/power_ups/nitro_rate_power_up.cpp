/*
 * Scales the car's nitro rate by a factor chosen by rank while the power-up runs, then puts back
 * the rate it found. usePowerUp stores the rate that endPowerUpDuration restores, so the two must
 * be called in that order.
 */
#include "race/power_ups/nitro_rate_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float VALUES[POWER_UP_RANKS] = {0.85f, 0.70f, 0.55f, 0.40f, 0.25f};
} // namespace

NitroRatePowerUp::NitroRatePowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    value = rankValue(VALUES, upgradeLevel);
    Duration(20.0f);
}

std::string NitroRatePowerUp::ToString() const { return "Nrate x" + engine::Format::shortest(value) + " " + engine::Format::shortest(duration) + "s"; }

void NitroRatePowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    // Read before the scaling: at rank 2 a rate of 2.0 becomes 1.1, and 2.0 is what comes back at
    // the end.
    nitroRate = carData.NitroRate();
    carData.NitroRate(carData.NitroRate() * value);
}

void NitroRatePowerUp::endPowerUpDuration(CarData& carData) {
    carData.NitroRate(nitroRate);
    powerState = DISABLE;
}

} // namespace vantorel
