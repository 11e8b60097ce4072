#pragma once

#include <glm/vec3.hpp>

#include "race/drivers/obstacle_info.hpp"

namespace vantorel {

class CarData;
class Game;
class Path;
struct HandlingInfo;

// The waypoint-following of the computer driver, shared with the player's auto-steer: steer for
// the next waypoint of the main path (or, as the police near the player, ahead of the player)
// and nudge away from cars the three avoidance rays meet.
class WaypointSteering {
public:
    // holdsStartLane: a computer driver, which keeps the lane it stands in on the grid when the
    // race is released (the player's auto-steer heads for the path at once).
    explicit WaypointSteering(bool holdsStartLane = false) : holdsStartLane_(holdsStartLane) {}

    int nextWaypoint = 0;
    glm::vec3 direction{0.0f};
    float signedAngle = 0.0f;
    float distanceRaycast = 0.0f;
    ObstacleInfo obstacleInfo;
    ObstacleInfo::ObstacleAvoidance obstacleAvoidance = ObstacleInfo::STRAIGHT;

    // One frame of steering; minRaycastDistance is the driver class's ray floor.
    void steer(CarData& car, Game* game, HandlingInfo& handlingInfo, float minRaycastDistance);
    // Steer for this main-path waypoint from now on (a respawn, a path change, a hand-over): the
    // car is no longer where the grid put it, so any start lane is dropped.
    void followFrom(int waypoint);
    // The start lane: how far across the path the driver aims beside each waypoint, 0 once it
    // has merged onto the path.
    float startLane() const;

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
    // Released together and aimed at one point, cars of mixed acceleration close on each other
    // and the fast ones from the back rows run into the slow ones. So a computer driver leaving
    // the grid aims beside each waypoint, in the lane it stands in, for this many waypoints, and
    // merges onto the path over the next START_LANE_MERGE_WAYPOINTS, when the field has strung out.
    static constexpr int START_LANE_WAYPOINTS = 8;
    static constexpr int START_LANE_MERGE_WAYPOINTS = 4;

private:
    void castRays(CarData& car, int carLayers);
    void takeStartLane(const Path& path, const glm::vec3& position);
    bool holdsStartLane_ = false;
    bool started_ = false;
    float lane_ = 0.0f;
    int laneWaypointsLeft_ = 0;
};

} // namespace vantorel
