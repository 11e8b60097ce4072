/*
 * Picks the steer's source on each input request: waypoint steering under auto-steer, device tilt
 * when controllerTilt is on, otherwise the value already in handlingInfo.
 */
#include "race/drivers/player_car_controller.hpp"

#include "data/game_data.hpp"
#include "engine/input/input.hpp"

namespace vantorel {

PlayerCarController::PlayerCarController(CarData* car) : BaseCarController(car) {}

float PlayerCarController::tiltSteer(float x, float sensitivity) {
    // Tilt up to 0.1 either way is ignored; beyond it, 0.3 at sensitivity 50 gives 0.45.
    if (x > 0.1f || x < -0.1f) return x * (sensitivity + 100.0f) / 100.0f;
    return 0.0f;
}

void PlayerCarController::getHandlingInput() {
    if (GameData::IsAutoSteer()) {
        if (carData) steering_.steer(*carData, game, handlingInfo, MIN_RAYCAST_DISTANCE);
        return;
    }
    // Touch steering: the HUD's buttons set the steer.
    if (!controllerTilt()) return;
    handlingInfo.steer = tiltSteer(engine::Input::acceleration().x, sensitivity());
}

} // namespace vantorel
