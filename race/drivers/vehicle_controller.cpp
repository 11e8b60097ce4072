/*
 * Moves a traffic vehicle round its waypoint loop by setting the body's next position and rotation
 * in each physics step. fixedUpdate first settles whether the body rests or is awake, then either
 * advances currentWaypoint or turns the wheels and takes one flat step. A resting body is
 * kinematic and gets its height from a ray to the ground. A collision sets isCrash, which blocks
 * further hits and resting until the resetPos routine clears it after a wait.
 */
#include "race/drivers/vehicle_controller.hpp"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/maths.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/car/alike_wheels.hpp"
#include "race/car/base_car_data.hpp"
#include "race/track/path.hpp"

namespace vantorel {
namespace {
// Shift binds tighter than or, so this is one bit for each car layer.
constexpr int kCarLayers =
    1 << BaseCarData::PLAYER_CAR_LAYER | 1 << BaseCarData::ENEMY_CAR_LAYER | 1 << BaseCarData::POLICE_CAR_LAYER;
} // namespace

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
    // Runs before the move, so a vehicle woken in this step already moves as a full body.
    if (body) updateResting(*body);
    const glm::vec3 position = body ? body->position() : transform().position();
    const int n = static_cast<int>(path->waypointList.size());
    // The step that reaches a waypoint only picks the next one, wrapping at both ends: with 5
    // waypoints, 4 leads to 0, and in reverse 0 leads to 4. Wheels and body wait for the next
    // step, and velocity keeps its last value.
    if (path->isReachWaypoint(position, currentWaypoint)) {
        if (isReverse) currentWaypoint = currentWaypoint - 1 < 0 ? n - 1 : currentWaypoint - 1;
        else currentWaypoint = (currentWaypoint + 1) % n;
        return;
    }
    // One turn for every wheel, applied as Transform::rotate applies it.
    const glm::quat spin = engine::Quat::angleAxis(speed * WHEEL_DEGREES * engine::Time::deltaTime(), {1.0f, 0.0f, 0.0f});
    const auto roll = [&spin](engine::Transform& w) { w.setLocalRotation(w.localRotation() * spin); };
    AlikeWheels alike;
    for (engine::GameObject* w : wheel)
        if (w) alike.turn(w->transform(), roll);
    if (!path->isValidWaypointIndex(currentWaypoint)) return;

    glm::vec3 step = engine::Vec3::normalized(path->waypointList[currentWaypoint].waypointPos - position) * speed *
                     engine::Time::fixedDeltaTime();
    // Flattened after normalising, so a height difference shortens the step: towards a waypoint 4
    // across and 3 up, 0.2 becomes 0.16.
    step.y = 0.0f;
    // This is the displacement of one physics step, not metres per second.
    velocity = step;
    if (!body) return;
    glm::vec3 next = position + velocity;
    // Ground at 2.0 and a restHeight of 0.6 put the body at 2.6. With no ground under the next
    // position the vehicle wakes and keeps its height for this step.
    if (resting) {
        float ground = 0.0f;
        if (groundBelow(next, *body, ground)) next.y = ground + restHeight;
        else wake(*body);
    }
    body->movePosition(next);
    // A step of almost no length gives no heading to turn to. The turn is capped per step, so a 90
    // degree corner takes 18 steps.
    if (engine::Vec3::sqrMagnitude(velocity) > 1e-12f)
        body->moveRotation(engine::Quat::rotateTowards(body->rotation(), engine::Quat::lookRotation(velocity), MAX_TURN_DEGREES));
}

void VehicleController::updateResting(engine::Rigidbody& body) {
    const glm::vec3 at = body.position();
    if (resting) {
        // The wake radius is smaller than the rest radius, so a car at 45 m neither wakes a
        // resting vehicle nor lets an awake one rest, and the state does not flip every step.
        if (carWithin(at, WAKE_RADIUS, body)) wake(body);
        return;
    }
    // Settled: upright, still but for the lane's teleports, its box on the ground.
    if (isCrash || body.isKinematic() || !body.useGravity()) return;
    // 0.98 is the cosine of about 11 degrees of tilt.
    if (transform().up().y < 0.98f) return;
    // The limits are squared: 0.25 means a speed of 0.5.
    if (engine::Vec3::sqrMagnitude(body.velocity()) > 0.25f || engine::Vec3::sqrMagnitude(body.angularVelocity()) > 0.25f) return;
    const auto* box = getComponent<engine::BoxCollider>();
    float ground = 0.0f;
    if (!box || !groundBelow(at, body, ground)) return;
    if (std::fabs(box->bounds().min().y - ground) > 0.05f) return;
    if (carWithin(at, REST_RADIUS, body)) return;
    restHeight = at.y - ground;
    resting = true;
    body.setIsKinematic(true);
}

void VehicleController::wake(engine::Rigidbody& body) {
    resting = false;
    body.setIsKinematic(false);
    body.setVelocity(glm::vec3(0.0f));
    body.setAngularVelocity(glm::vec3(0.0f));
}

bool VehicleController::carWithin(const glm::vec3& at, float radius, const engine::Rigidbody& body) const {
    return engine::Physics::bodyWithin(at, radius, kCarLayers, &body);
}

bool VehicleController::groundBelow(const glm::vec3& at, const engine::Rigidbody& body, float& height) const {
    constexpr float kAbove = 1.0f, kBelow = 3.0f;
    const int mask = engine::Physics::collisionMask(gameObject().layer()) & ~kCarLayers;
    engine::RaycastHit hit;
    // The ray starts 1 above the point and runs 4, so it finds ground down to 3 below it. The car
    // layers are masked out, so a car is not taken for road; on a miss height is left as it was.
    if (!engine::Physics::raycast(at + glm::vec3(0.0f, kAbove, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f), hit, kAbove + kBelow, mask,
                                  engine::QueryTriggerInteraction::Ignore, &body, groundScenery))
        return false;
    height = hit.point.y;
    return true;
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
        // A hit by these cars adds no force and, after the shorter wait, leaves the vehicle where
        // it is.
        isCrash = true;
        startCoroutine(resetPos(1.0f, false));
    }
}

engine::Routine VehicleController::resetPos(float waitTime, bool isPlayer) {
    co_await engine::WaitForSeconds{waitTime};
    isCrash = false;
    // fixedUpdate goes on during the wait, so currentWaypoint may be a later one than at the hit.
    if (isPlayer) placeOnWaypoint();
}

} // namespace vantorel
