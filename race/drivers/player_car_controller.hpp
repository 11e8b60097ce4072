#pragma once

#include "race/car/base_car_controller.hpp"
#include "race/drivers/waypoint_steering.hpp"

namespace vantorel {

// The player's driver: tilt of the device, or the HUD's touch buttons; with the auto-steer
// booster it steers like a computer driver.
class PlayerCarController : public BaseCarController {
public:
    static inline float MIN_RAYCAST_DISTANCE = 20.0f;

    explicit PlayerCarController(CarData* carData);

    void getHandlingInput() override;

    // The tilt rule alone: x in g and the sensitivity 0..100.
    static float tiltSteer(float accelerationX, float sensitivity);

    // The auto-steer's waypoint.
    void setNextWaypoint(int waypoint) override { steering_.followFrom(waypoint); }
    const WaypointSteering& steering() const { return steering_; }

private:
    WaypointSteering steering_;
};

} // namespace vantorel
