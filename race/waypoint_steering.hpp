#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/raycast_hit.hpp"
#include "race/obstacle_info.hpp"

namespace vantorel {

class CarData;
class Game;
struct HandlingInfo;

// The waypoint-following of the computer driver, shared with the player's auto-steer: steer for
// the next waypoint of the main path (or, as the police near the player, ahead of the player)
// and nudge away from cars the three avoidance rays meet.
class WaypointSteering {
public:
    int nextWaypoint = 0;
    glm::vec3 direction{0.0f};
    float signedAngle = 0.0f;
    float distanceRaycast = 0.0f;
    engine::RaycastHit hit;
    ObstacleInfo obstacleInfo;
    ObstacleInfo::ObstacleAvoidance obstacleAvoidance = ObstacleInfo::STRAIGHT;

    // One frame of steering; minRaycastDistance is the driver class's ray floor.
    void steer(CarData& car, Game* game, HandlingInfo& handlingInfo, float minRaycastDistance);

    // The steering target for a signed angle d in [0, 360); false when the target is beside or
    // behind (90 <= d <= 270) and the steer keeps its value.
    static bool steeringTarget(float d, float& target);
    // The car model turns at most a fixed rate however fast the car goes, so a heading error
    // bends a fast car's path less than a slow one's and the fast car runs wide into the
    // barriers. Above this speed (m/s) the steering target grows with the speed, so every car
    // holds the line a car at this speed holds.
    static constexpr float FULL_STEER_SPEED = 45.0f;
    // The steer nudge of an avoidance decision.
    static float avoidanceNudge(ObstacleInfo::ObstacleAvoidance decision);

private:
    void castRays(CarData& car);
};

} // namespace vantorel
