#include "race/power_ups/nitro_multiplier_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float DURATIONS[POWER_UP_RANKS] = {5.0f, 10.0f, 15.0f, 20.0f, 25.0f};
} // namespace

NitroMultiplierPowerUp::NitroMultiplierPowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    value = 1.3f;
    Duration(rankValue(DURATIONS, upgradeLevel));
}

std::string NitroMultiplierPowerUp::ToString() const { return "Nitro x" + engine::Format::shortest(value) + " " + engine::Format::shortest(duration) + "s"; }

void NitroMultiplierPowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    carData.NitroMultiplier(value);
    // A burn in progress takes the new top speed at once.
    if (BaseCarController* driver = carData.CarController(); driver && driver->isNitroUsing()) driver->useNitro(true);
}

void NitroMultiplierPowerUp::endPowerUpDuration(CarData& carData) {
    // The car's standard multiplier; a burn in progress keeps its top speed until nitro is next switched.
    carData.NitroMultiplier(1.2f);
    powerState = DISABLE;
}

} // namespace vantorel
