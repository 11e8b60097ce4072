/*
 * Moves a camera rig after its target and turns it by yaw and tilt. The creation step records
 * where cameraRig rests, so that resetCamera can put it back. Turning runs from the frame update
 * while isAutoRotation is off, and following is a separate step with its own time delta. Yaw goes
 * to the rig and tilt to the pivot below it.
 */
#include "race/camera/free_look_cam.hpp"

#include "engine/core/maths.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"

namespace vantorel {

using engine::Mathf;

// Each call with false restarts the kAutoTurnSeconds wait before the pointer is read, even if the
// flag was already off.
void FreeLookCam::IsAutoRotation(bool value) {
    isAutoRotation = value;
    if (!value) lastChangeView = engine::Time::timeSinceLevelLoad();
}

void FreeLookCam::resetCamera() {
    if (!cameraRig) return;
    cameraRig->setLocalPosition(initialPosition);
    cameraRig->setLocalRotation(engine::Quat::identity());
}

void FreeLookCam::awake() {
    engine::Input::setCursorLocked(lockCursor);
    PivotBasedCameraRig::awake();
    if (cameraRig) {
        initialPosition = cameraRig->localPosition();
        initialKept_ = true;
    }
}

// Catches a cameraRig assigned after awake; the flag stops a position already kept from being
// overwritten.
void FreeLookCam::start() {
    if (!initialKept_ && cameraRig) {
        initialPosition = cameraRig->localPosition();
        initialKept_ = true;
    }
}

void FreeLookCam::update() {
    if (!isAutoRotation) handleRotationMovement();
    if (lockCursor && engine::Input::getMouseButtonUp(0)) engine::Input::setCursorLocked(lockCursor);
}

void FreeLookCam::onDisable() { engine::Input::setCursorLocked(false); }

void FreeLookCam::FollowTarget(float deltaTime) {
    engine::GameObject* followed = target.get();
    if (deltaTime <= 0.0f || !followed) return;
    // Covers a share of the remaining gap: at moveSpeed 1 and a step of 0.02 s, 2 percent of it.
    transform().setPosition(engine::Vec3::lerp(transform().position(), followed->transform().position(), moveSpeed * deltaTime));
}

void FreeLookCam::handleRotationMovement() {
    const float dt = engine::Time::deltaTime();
    // Paused: the view stands still.
    if (dt <= 0.0f) return;
    // For the first two seconds after the switch the rig turns at a steady 1; afterwards a pointer
    // movement of 0.3 gives 0.6, and 0.5 or more saturates at 1.
    float x = 1.0f, y = 0.0f;
    if (engine::Time::timeSinceLevelLoad() - lastChangeView >= kAutoTurnSeconds) {
        x = Mathf::clamp(2.0f * engine::Input::getAxis("Mouse X"), -1.0f, 1.0f);
        y = Mathf::clamp(engine::Input::getAxis("Mouse Y"), -0.1f, 0.1f);
    }
    if (turnSmoothing > 0.0f) {
        smoothX = Mathf::smoothDamp(smoothX, x, smoothXvelocity, turnSmoothing, Mathf::Infinity, dt);
        smoothY = Mathf::smoothDamp(smoothY, y, smoothYvelocity, turnSmoothing, Mathf::Infinity, dt);
    } else {
        smoothX = x;
        smoothY = y;
    }
    lookAngle += smoothX * turnSpeed;
    tiltAngle = Mathf::clamp(tiltAngle - smoothY * turnSpeed, -5.0f, 5.0f);
    transform().setRotation(engine::Quat::angleAxis(lookAngle, glm::vec3(0.0f, 1.0f, 0.0f)));
    // Tilting only the pivot keeps the yaw axis upright, so the two turns never mix into a roll.
    if (pivot) pivot->setLocalRotation(engine::Quat::euler(tiltAngle, 0.0f, 0.0f));
}

} // namespace vantorel
