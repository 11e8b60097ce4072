#include "race/drivers/waypoint_steering.hpp"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"

namespace vantorel {
namespace {

Path* mainPath(Game* game) {
    Map* map = game ? game->map : nullptr;
    if (!map) map = engine::GameObject::findObjectOfType<Map>();
    if (!map || map->path.empty()) return nullptr;
    return map->path[0];
}

// Level and across the path at a waypoint, to the same side of the path at every waypoint.
glm::vec3 acrossAt(const Path& path, int k) {
    const glm::vec3& ahead = path.waypointList[static_cast<std::size_t>(path.getNextWaypoint(k))].waypointPos;
    const glm::vec3& behind = path.waypointList[static_cast<std::size_t>(path.getPreviousWaypoint(k))].waypointPos;
    const glm::vec3 along(ahead.x - behind.x, 0.0f, ahead.z - behind.z);
    const float length = glm::length(along);
    if (length < 1e-3f) return glm::vec3(0.0f);
    return glm::vec3(-along.z, 0.0f, along.x) / length;
}

} // namespace

void WaypointSteering::followFrom(int waypoint) {
    nextWaypoint = waypoint;
    started_ = true;
    lane_ = 0.0f;
    laneWaypointsLeft_ = 0;
}

float WaypointSteering::startLane() const {
    if (laneWaypointsLeft_ <= 0) return 0.0f;
    return lane_ * std::min(1.0f, static_cast<float>(laneWaypointsLeft_) / static_cast<float>(START_LANE_MERGE_WAYPOINTS + 1));
}

void WaypointSteering::takeStartLane(const Path& path, const glm::vec3& position) {
    started_ = true;
    if (!holdsStartLane_ || nextWaypoint != 0 || path.waypointList.size() < 3) return;
    lane_ = glm::dot(position - path.waypointList[0].waypointPos, acrossAt(path, 0));
    laneWaypointsLeft_ = START_LANE_WAYPOINTS + START_LANE_MERGE_WAYPOINTS + 1;
}

bool WaypointSteering::steeringTarget(float d, float& target) {
    if (d > 270.0f && d <= 360.0f) {
        target = (360.0f - d) / 180.0f;
        return true;
    }
    if (d >= 0.0f && d < 90.0f) {
        target = -d / 180.0f;
        return true;
    }
    return false;
}

float WaypointSteering::avoidanceNudge(ObstacleInfo::ObstacleAvoidance decision) {
    if (decision == ObstacleInfo::LEFT) return -0.2f;
    if (decision == ObstacleInfo::RIGHT) return 0.2f;
    return 0.0f;
}

void WaypointSteering::castRays(CarData& car, int carLayers) {
    engine::Transform& t = car.transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 forward = t.forward(), right = t.right();
    const glm::vec3 dirs[3] = {forward, forward + right * 0.5f, forward - right * 0.5f};
    const ObstacleInfo::ObstacleAvoidance slots[3] = {ObstacleInfo::STRAIGHT, ObstacleInfo::RIGHT, ObstacleInfo::LEFT};
    // Only a car as the nearest thing on a ray fills its slot: look for cars first (a few bodies,
    // the three rays together), and only where one is met, for anything else nearer.
    constexpr int allCars = (1 << ObstacleInfo::PLAYER_CAR_LAYER) | (1 << ObstacleInfo::ENEMY_CAR_LAYER);
    const int carMask = engine::Physics::DefaultRaycastLayers & carLayers;
    constexpr int restMask = engine::Physics::DefaultRaycastLayers & ~allCars;
    const engine::Ray rays[3] = {{origin, dirs[0], distanceRaycast}, {origin, dirs[1], distanceRaycast}, {origin, dirs[2], distanceRaycast}};
    engine::RaycastHit cars[3];
    // The rays start inside the car's own body.
    const unsigned metCar = engine::Physics::raycast(rays, cars, carMask, engine::QueryTriggerInteraction::UseGlobal, car.rigidbody);
    for (int i = 0; i < 3; ++i) {
        int layer = 0;
        float distance = 0.0f;
        if (metCar & (1u << i)) {
            engine::RaycastHit hit = cars[i], nearer;
            if (engine::Physics::raycast(origin, dirs[i], nearer, hit.distance, restMask,
                                         engine::QueryTriggerInteraction::UseGlobal, car.rigidbody))
                hit = nearer;
            layer = hit.collider ? hit.collider->gameObject().layer() : 0;
            distance = hit.distance;
        }
        obstacleInfo.calculateAvoidancePriority(layer, distance, slots[i]);
    }
}

void WaypointSteering::steer(CarData& car, Game* game, HandlingInfo& info, float minRaycastDistance) {
    Path* path = mainPath(game);
    const glm::vec3 position = car.transform().position();
    if (path && !started_) takeStartLane(*path, position);
    // W1: a reach of an invalid index reports false, so an empty path never advances.
    if (path && path->isReachWaypoint(position, nextWaypoint)) {
        nextWaypoint = (nextWaypoint + 1) % static_cast<int>(path->waypointList.size());
        if (laneWaypointsLeft_ > 0) --laneWaypointsLeft_;
    }

    // W2-W4.
    distanceRaycast = car.VelocityMagnitude();
    if (distanceRaycast < minRaycastDistance) distanceRaycast = 20.0f;
    // In its start lane a driver gives way only to the player's car, which may be anywhere: the
    // computer cars keep lanes of their own, and a swerve for one of them ahead runs into the car
    // alongside, which the rays cannot see.
    constexpr int allCars = (1 << ObstacleInfo::PLAYER_CAR_LAYER) | (1 << ObstacleInfo::ENEMY_CAR_LAYER);
    castRays(car, startLane() != 0.0f ? 1 << ObstacleInfo::PLAYER_CAR_LAYER : allCars);
    obstacleAvoidance = obstacleInfo.getAvoidanceDirection();

    // W5: the target.
    bool haveTarget = false;
    glm::vec3 target(0.0f);
    const float dt = engine::Time::deltaTime();
    if (car.isPolice) {
        BaseCarManager* manager = game ? game->carManager.get() : nullptr;
        BaseCarController* player = manager ? manager->MainPlayer() : nullptr;
        CarData* playerCar = player ? player->carData : nullptr;
        if (playerCar) {
            const glm::vec3 p = playerCar->transform().position();
            const glm::vec3 d = p - position;
            if (glm::dot(d, d) <= BaseCarManager::CHASE_DISTANCE) {
                const glm::vec3 v = playerCar->rigidbody ? playerCar->rigidbody->velocity() : glm::vec3(0.0f);
                target = p + v * 2.0f * dt;
                haveTarget = true;
            }
        }
    }
    if (!haveTarget && path && path->isValidWaypointIndex(nextWaypoint)) {
        target = path->waypointList[static_cast<std::size_t>(nextWaypoint)].waypointPos;
        if (const float lane = startLane(); lane != 0.0f) target += acrossAt(*path, nextWaypoint) * lane;
        haveTarget = true;
    }

    // W6-W7.
    if (haveTarget) {
        direction = target - position;
        signedAngle = BaseCarController::SignedAngleBetween(direction, car.transform().forward(), glm::vec3(0, 1, 0));
        float t = 0.0f;
        if (steeringTarget(signedAngle, t)) {
            t *= std::max(1.0f, car.VelocityMagnitude() / FULL_STEER_SPEED);
            info.steer = glm::mix(info.steer, t, std::clamp(20.0f * dt, 0.0f, 1.0f));
        }
    }
    // W8: on top, every frame.
    info.steer += avoidanceNudge(obstacleAvoidance);
}

} // namespace vantorel
