/*
 * Moves the chase rig part of the way to its target each step, turns it likewise with the roll
 * limited, adds any shake and then keeps the camera out of the ground and barriers. The order
 * matters: the rays are cast after the shake has moved the rig, and the child camera copies the
 * rig last. With moveRig off, only the shake's bookkeeping and the physics build remain.
 */
#include "race/camera/auto_cam.hpp"

#include <cmath>

#include "engine/core/maths.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "race/effects/environment_effect_controller.hpp"
#include "race/player_settings.hpp"

namespace vantorel {

using engine::Mathf;
using engine::Quat;
using engine::Vec3;

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kNitroShake = 0.05f;
constexpr float kCrashShake = 0.15f;
constexpr float kCrashShakeSeconds = 0.3f;
// What the camera may not pass through: the ground, the scenery (barriers) and hard walls.
constexpr int kSolidLayers = (1 << 9) | (1 << 10) | (1 << 18);

// The same view with its roll about its forward axis brought within the limit.
glm::quat limitRoll(const glm::quat& rotation, float maxDegrees) {
    const glm::vec3 forward = rotation * glm::vec3(0, 0, 1);
    const glm::vec3 up = rotation * kUp;
    // World up with its part along the view taken out, which is the up of the same view without
    // roll.
    glm::vec3 level = kUp - forward * glm::dot(forward, kUp);
    if (glm::dot(level, level) < 1e-6f) return rotation; // looking straight up or down: no roll
    level = glm::normalize(level);
    // Signed angle from the level up to the actual up about the forward axis, so left and right
    // tilts differ in sign.
    const float roll = std::atan2(glm::dot(glm::cross(level, up), forward), glm::dot(level, up));
    const float limit = maxDegrees * Mathf::Deg2Rad;
    if (std::fabs(roll) <= limit) return rotation;
    // With a limit of 25 degrees, a roll of 40 becomes 25 and one of -40 becomes -25; the view
    // direction stays.
    const glm::vec3 limitedUp = glm::angleAxis(std::copysign(limit, roll), forward) * level;
    return Quat::lookRotation(forward, limitedUp);
}
} // namespace

void AutoCam::start() {
    environmentEffectController = getComponentsInChildren<EnvironmentEffectController>(true);
    changeQuality(PlayerSettings::quality());
}

void AutoCam::changeQuality(int level) {
    float farClip = 2000.0f;
    if (level == 0) farClip = 1000.0f;
    else if (level == 2) farClip = 3000.0f;
    if (engine::Camera* camera = mainCamera.get()) camera->setFarClipPlane(farClip);
    if (engine::Component* effect = bloom.get()) effect->setEnabled(false);
    for (EnvironmentEffectController* group : environmentEffectController)
        if (group) group->ChangeQualitySettings();
}

void AutoCam::changePivot(const glm::vec3& pos) {
    if (pivot) pivot->setLocalPosition(pos);
}

void AutoCam::activateShakeEffect(SHAKE_STATE state) {
    shakeState = state;
    // Only the crash shake is timed, and a new crash starts its time again. The nitro shake lasts
    // until another state is set.
    if (state == SHAKE_STATE::CRASH_SHAKE) lastShake = engine::Time::timeSinceLevelLoad();
}

float AutoCam::fieldOfView() const {
    const engine::Camera* camera = mainCamera.get();
    return camera ? camera->fieldOfView() : 60.0f;
}

void AutoCam::setFieldOfView(float degrees) {
    if (engine::Camera* camera = mainCamera.get()) camera->setFieldOfView(degrees);
}

void AutoCam::FollowTarget(float deltaTime) {
    engine::GameObject* followed = target.get();
    // The spin rate below divides by deltaTime, so a zero step must not get through.
    if (deltaTime <= 0.0f || !followed) return;
    if (!moveRig) {
        shakeOffset();
        // In place of keepCameraInWorld's rays.
        if (cam && pivot) engine::Physics::buildPending();
        return;
    }
    engine::Transform& rig = transform();
    const engine::Transform& t = followed->transform();

    glm::vec3 targetForward = t.forward();
    glm::vec3 targetUp = t.up();
    if (followVelocity) {
        if (const auto* body = followed->getComponent<engine::Rigidbody>()) {
            const glm::vec3 v = body->velocity();
            // At or below the limit the target's own forward is kept, because a nearly still
            // body's velocity can point anywhere.
            if (Vec3::magnitude(v) > targetVelocityLowerLimit) targetForward = Vec3::normalized(v);
        }
        targetUp = kUp;
        currentTurnAmount = Mathf::smoothDamp(currentTurnAmount, 1.0f, turnSpeedVelocityChange, smoothTurnTime,
                                              Mathf::Infinity, deltaTime);
    } else {
        const float flatAngle = std::atan2(targetForward.x, targetForward.z) * Mathf::Rad2Deg;
        if (spinTurnLimit > 0.0f) {
            // Degrees per second, taken the short way round: from 359 to 1 in 0.02 s is 2 degrees,
            // so 100.
            const float spin = std::fabs(Mathf::deltaAngle(lastFlatAngle, flatAngle)) / deltaTime;
            // With a limit of 90 this is 1 up to a spin of 67.5, 0.5 at 78.75 and 0 from 90 on, so
            // the camera stops turning with a spinning car.
            const float desired =
                Mathf::clamp01((spin - spinTurnLimit) / (spinTurnLimit * 0.75f - spinTurnLimit));
            // Turning fades out quickly when a spin begins and comes back slowly after it.
            const float smoothing = desired < currentTurnAmount ? 0.1f : 1.0f;
            currentTurnAmount = Mathf::smoothDamp(currentTurnAmount, desired, turnSpeedVelocityChange, smoothing,
                                                  Mathf::Infinity, deltaTime);
        } else {
            currentTurnAmount = 1.0f;
        }
        lastFlatAngle = flatAngle;
    }

    // At speed 3 and a step of 0.02 s the rig covers 0.06 of the remaining gap, so it trails a
    // moving car.
    rig.setPosition(Vec3::lerp(rig.position(), t.position(), moveSpeed * deltaTime));

    if (!followTilt) {
        targetForward.y = 0.0f;
        // A target pointing straight up or down has no level direction left, so the rig keeps its
        // own.
        if (Vec3::sqrMagnitude(targetForward) < 1e-12f) targetForward = rig.forward();
    }
    // Uses the up smoothed in the previous step; the next statement prepares the one for the
    // following step.
    const glm::quat rollRotation = Quat::lookRotation(targetForward, rollUp);
    rollUp = rollSpeed > 0.0f ? Vec3::slerp(rollUp, targetUp, rollSpeed * deltaTime) : kUp;
    rig.setRotation(limitRoll(Quat::lerp(rig.rotation(), rollRotation, turnSpeed * currentTurnAmount * deltaTime), MAX_ROLL));

    if (shakeState != SHAKE_STATE::NO_SHAKE) {
        const glm::vec3 shake = shakeOffset();
        // A crash shake whose time is up ends without a last move.
        if (shakeState != SHAKE_STATE::NO_SHAKE) rig.setPosition(rig.position() + shake);
    }

    keepCameraInWorld();

    if (engine::Camera* child = childCamera.get()) {
        child->transform().setPositionAndRotation(rig.position(), rig.rotation());
        child->setFieldOfView(fieldOfView());
    }
}

glm::vec3 AutoCam::shakeOffset() {
    if (shakeState == SHAKE_STATE::NITRO_SHAKE) return engine::Random::insideUnitSphere() * kNitroShake;
    if (shakeState != SHAKE_STATE::CRASH_SHAKE) return glm::vec3(0.0f);
    const float since = engine::Time::timeSinceLevelLoad() - lastShake;
    if (since >= kCrashShakeSeconds) {
        // The shake ends itself here, which is why the caller tests the state again before moving
        // the rig.
        shakeState = SHAKE_STATE::NO_SHAKE;
        return glm::vec3(0.0f);
    }
    // Grows from 1 at the start towards about 1.43 at 0.3 s; the time check above keeps the
    // divisor from reaching zero.
    const float grow = std::fabs(1.0f / (1.0f - since));
    return engine::Random::insideUnitSphere() * kCrashShake * grow;
}

void AutoCam::keepCameraInWorld() {
    if (!cam || !pivot) return;
    // Taken once, before the first pull-in, or a shortened offset would be kept as the full one.
    if (!haveCameraOffset_) {
        cameraOffset_ = cam->localPosition();
        haveCameraOffset_ = true;
    }
    // Starting from the full offset each time lets the camera go back out once the way is clear.
    cam->setLocalPosition(cameraOffset_);
    const glm::vec3 from = pivot->position();
    const glm::vec3 line = cam->position() - from;
    const float length = Vec3::magnitude(line);
    if (length < 1e-4f) return;
    engine::RaycastHit hit;
    // The ray reaches CLEARANCE past the camera. With a line of 5 and a hit at 3, the camera goes
    // to 2.6 / 5 = 0.52 of its offset.
    if (engine::Physics::raycast(from, line / length, hit, length + CLEARANCE, kSolidLayers,
                                 engine::QueryTriggerInteraction::Ignore))
        cam->setLocalPosition(cameraOffset_ * (std::max(hit.distance - CLEARANCE, 0.0f) / length));
    // A line that grazes the ground leaves the camera just above it: lift it clear.
    const glm::vec3 at = cam->position();
    // The probe starts 0.4 above the camera: a hit at 0.5 means ground 0.1 below, and the lift of
    // 0.3 restores the 0.4.
    if (engine::Physics::raycast(at + kUp * CLEARANCE, -kUp, hit, 2.0f * CLEARANCE, kSolidLayers,
                                 engine::QueryTriggerInteraction::Ignore) &&
        hit.distance < 2.0f * CLEARANCE)
        cam->setPosition(at + kUp * (2.0f * CLEARANCE - hit.distance));
}

} // namespace vantorel
