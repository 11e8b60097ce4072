/*
 * Adds an amount chosen by rank to the car's nitro bar in one step when fired. The effect is
 * complete at that point, so ending the power-up only changes its state.
 */
#include "race/power_ups/nitro_tank_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float VALUES[POWER_UP_RANKS] = {20.0f, 40.0f, 60.0f, 80.0f, 100.0f};
} // namespace

NitroTankPowerUp::NitroTankPowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    value = rankValue(VALUES, upgradeLevel);
    Duration(0.0f);
}

std::string NitroTankPowerUp::ToString() const { return "Nitro " + engine::Format::shortest(value) + "%"; }

void NitroTankPowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    // Added to what the bar already holds: at rank 1, a bar at 30 is set to 70.
    carData.NitroBar(carData.NitroBar() + value);
}

void NitroTankPowerUp::endPowerUpDuration(CarData& /*carData*/) {
    // Nothing to restore on the car.
    powerState = DISABLE;
}

// A constant, so the share is not worked out by dividing by a duration of zero.
float NitroTankPowerUp::getPercent() const { return 1.0f; }

} // namespace vantorel
