/*
 * Empties the wanted bar and calls off the police when fired, then holds the bar at zero on each
 * tick until the time runs out. usePowerUp sets the ACTIVATING state, without which update does
 * nothing.
 */
#include "race/power_ups/police_prevent_power_up.hpp"

#include "engine/core/format.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/car/car_data.hpp"
#include "race/power_ups/power_up_rank.hpp"

namespace vantorel {

namespace {
constexpr float DURATIONS[POWER_UP_RANKS] = {10.0f, 15.0f, 20.0f, 25.0f, 30.0f};
} // namespace

PolicePreventPowerUp::PolicePreventPowerUp(int upgradeLevel) {
    powerUpItemLevel = upgradeLevel;
    Duration(rankValue(DURATIONS, upgradeLevel));
}

std::string PolicePreventPowerUp::ToString() const { return "Police " + engine::Format::shortest(duration) + " s"; }

void PolicePreventPowerUp::usePowerUp(CarData& carData) {
    powerState = ACTIVATING;
    // At once: the police step runs before this power-up's next tick and would call them again.
    carData.WantedBar(0.0f);
    BaseCarController* driver = carData.CarController();
    // Without a driver, game or car manager the bar is still emptied and only the call to the
    // manager is dropped.
    Game* game = driver ? driver->game : nullptr;
    if (game && game->carManager) game->carManager->uncaught();
}

void PolicePreventPowerUp::endPowerUpDuration(CarData& /*carData*/) {
    // Nothing to restore on the car.
    powerState = DISABLE;
}

void PolicePreventPowerUp::update(CarData& carData, float deltaTime) {
    if (powerState != ACTIVATING) return;
    // Tested before the subtraction, so the end comes one tick after the time is used up: with
    // 0.01 s left and a step of 0.02 s, this tick still empties the bar and leaves -0.01, and the
    // next one ends the power-up.
    if (duration <= 0.0f) {
        endPowerUpDuration(carData);
        return;
    }
    carData.WantedBar(0.0f);
    duration -= deltaTime;
}

} // namespace vantorel
