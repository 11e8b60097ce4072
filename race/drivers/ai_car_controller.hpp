#pragma once

#include "race/car/base_car_controller.hpp"
#include "race/drivers/waypoint_steering.hpp"

namespace vantorel {

// The computer driver of opponents and the police (and of the player's car after the finish):
// waypoints of the main path, ray avoidance, and the police's aim at the near player.
class AICarController : public BaseCarController {
public:
    static inline float MIN_RAYCAST_DISTANCE = 20.0f;

    explicit AICarController(CarData* carData);

    void getHandlingInput() override;

    // Where the driver starts on the main path (the finish hand-over and the police start from
    // the car's current waypoint).
    void setNextWaypoint(int waypoint) override { steering_.followFrom(waypoint); }
    const WaypointSteering& steering() const { return steering_; }

private:
    WaypointSteering steering_{true};
};

} // namespace vantorel
