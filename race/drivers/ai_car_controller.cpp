/*
 * Hands each input request to the waypoint steering, which updates handlingInfo; without carData
 * nothing changes.
 */
#include "race/drivers/ai_car_controller.hpp"

namespace vantorel {

AICarController::AICarController(CarData* car) : BaseCarController(car) {}

void AICarController::getHandlingInput() {
    if (carData) steering_.steer(*carData, game, handlingInfo, MIN_RAYCAST_DISTANCE);
}

} // namespace vantorel
