#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "race/camera/pivot_based_camera_rig.hpp"

namespace engine {
class Camera;
}

namespace vantorel {

class EnvironmentEffectController;

// The race's chase camera: follows the player's car, turns with it, shakes on nitro and crashes
// and sets the view distance by the graphics quality.
class AutoCam : public PivotBasedCameraRig {
public:
    enum class SHAKE_STATE { NO_SHAKE = 0, NITRO_SHAKE = 1, CRASH_SHAKE = 2 };

    float moveSpeed = 3.0f;
    float turnSpeed = 1.0f;
    float rollSpeed = 0.2f;
    bool followVelocity = false; // set while the car is airborne
    bool followTilt = true;
    float spinTurnLimit = 90.0f;
    float targetVelocityLowerLimit = 4.0f;
    float smoothTurnTime = 0.2f;
    float lastFlatAngle = 0.0f;
    float currentTurnAmount = 0.0f;
    float turnSpeedVelocityChange = 0.0f;
    glm::vec3 rollUp{0.0f, 1.0f, 0.0f};
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> childCamera;
    // The race camera's bloom image effect, when the scene has one; always switched off.
    engine::Ref<engine::Component> bloom;
    std::vector<EnvironmentEffectController*> environmentEffectController;
    SHAKE_STATE shakeState = SHAKE_STATE::NO_SHAKE;
    float lastShake = 0.0f; // time since scene load when the crash shake began
    // False in a run that draws nothing: the rig stays where it is. So that the race goes as it
    // would drawn, the shake still draws its random numbers (from the race's one sequence) and
    // the physics world is still brought up to date where the rig's rays would have done it.
    bool moveRig = true;

    void start() override;
    void FollowTarget(float deltaTime) override;

    // Far clip 1000 / 2000 / 3000 for quality 0 / 1 / 2 (2000 otherwise), bloom off, effect
    // groups shown or hidden.
    void changeQuality(int level);
    // The pivot's local position: (0, 2, -1) on a ramp, (0, 2, 0) on the road.
    void changePivot(const glm::vec3& pos);
    void activateShakeEffect(SHAKE_STATE state);

    // The view's roll stays within this of level however the car tips.
    static constexpr float MAX_ROLL = 25.0f;
    // Room the camera keeps from the ground and the barriers.
    static constexpr float CLEARANCE = 0.4f;

    // The race camera's field of view (60 when there is no camera).
    float fieldOfView() const;
    void setFieldOfView(float degrees);

private:
    // The shake's offset this frame, ending the crash shake when its time is up.
    glm::vec3 shakeOffset();
    // Brings the camera in along the line to the pivot when ground or a barrier stands between,
    // and lifts it clear of the ground under it.
    void keepCameraInWorld();

    glm::vec3 cameraOffset_{0.0f}; // the rig's own camera place under the pivot
    bool haveCameraOffset_ = false;
};

} // namespace vantorel
