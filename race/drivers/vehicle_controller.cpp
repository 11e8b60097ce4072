#include "race/drivers/vehicle_controller.hpp"

#include <glm/geometric.hpp>

#include "engine/core/maths.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/base_car_data.hpp"
#include "race/track/path.hpp"

namespace vantorel {

void VehicleController::start() { placeOnWaypoint(); }

void VehicleController::placeOnWaypoint() {
    if (!path || !path->isValidWaypointIndex(currentWaypoint)) return;
    const int n = static_cast<int>(path->waypointList.size());
    const glm::vec3 at = path->waypointList[currentWaypoint].waypointPos;
    const glm::vec3 before = path->waypointList[currentWaypoint == 0 ? n - 1 : currentWaypoint - 1].waypointPos;
    engine::Transform& t = transform();
    t.setPosition({at.x, t.position().y, at.z});
    // A one-waypoint loop has no direction: keep the authored heading.
    if (engine::Vec3::sqrMagnitude(at - before) > 1e-8f) t.setRotation(engine::Quat::lookRotation(at - before));
}

void VehicleController::fixedUpdate() {
    if (!path || path->waypointList.empty()) return;
    engine::Rigidbody* body = cachedRigidbody();
    const glm::vec3 position = body ? body->position() : transform().position();
    const int n = static_cast<int>(path->waypointList.size());
    if (path->isReachWaypoint(position, currentWaypoint)) {
        if (isReverse) currentWaypoint = currentWaypoint - 1 < 0 ? n - 1 : currentWaypoint - 1;
        else currentWaypoint = (currentWaypoint + 1) % n;
        return;
    }
    const float spin = speed * WHEEL_DEGREES * engine::Time::deltaTime();
    for (engine::GameObject* w : wheel)
        if (w) w->transform().rotate({1.0f, 0.0f, 0.0f}, spin);
    if (!path->isValidWaypointIndex(currentWaypoint)) return;

    glm::vec3 step = engine::Vec3::normalized(path->waypointList[currentWaypoint].waypointPos - position) * speed *
                     engine::Time::fixedDeltaTime();
    step.y = 0.0f;
    velocity = step;
    if (!body) return;
    body->movePosition(position + velocity);
    if (engine::Vec3::sqrMagnitude(velocity) > 1e-12f)
        body->moveRotation(engine::Quat::rotateTowards(body->rotation(), engine::Quat::lookRotation(velocity), MAX_TURN_DEGREES));
}

void VehicleController::onCollisionEnter(const engine::Collision& collision) {
    if (isBus || isCrash || !collision.collider) return;
    const int layer = collision.collider->gameObject().layer();
    if (layer == BaseCarData::PLAYER_CAR_LAYER) {
        // Lifted at one top corner, the vehicle tips over.
        if (engine::Rigidbody* body = cachedRigidbody())
            if (const auto* box = getComponent<engine::BoxCollider>())
                body->addForceAtPosition({0.0f, POWER * body->mass(), 0.0f}, box->bounds().max());
        isCrash = true;
        startCoroutine(resetPos(2.0f, true));
    } else if (layer == BaseCarData::ENEMY_CAR_LAYER || layer == BaseCarData::POLICE_CAR_LAYER) {
        isCrash = true;
        startCoroutine(resetPos(1.0f, false));
    }
}

engine::Routine VehicleController::resetPos(float waitTime, bool isPlayer) {
    co_await engine::WaitForSeconds{waitTime};
    isCrash = false;
    if (isPlayer) placeOnWaypoint();
}

} // namespace vantorel
