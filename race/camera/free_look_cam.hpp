#pragma once

#include <glm/vec3.hpp>

#include "race/camera/pivot_based_camera_rig.hpp"

namespace vantorel {

// The show-room camera of the garage: orbits the car by itself, or by the pointer once the
// player has touched it.
class FreeLookCam : public PivotBasedCameraRig {
public:
    static constexpr float LookDistance = 100.0f;
    static constexpr float kAutoTurnSeconds = 2.0f;

    float moveSpeed = 1.0f;
    float turnSpeed = 1.5f;
    float turnSmoothing = 0.1f;
    bool lockCursor = false;
    float lookAngle = 0.0f;
    float tiltAngle = 0.0f;
    float smoothX = 0.0f, smoothY = 0.0f;
    float smoothXvelocity = 0.0f, smoothYvelocity = 0.0f;
    bool isAutoRotation = true;
    engine::GameObject* pivotObject = nullptr;
    engine::Transform* cameraRig = nullptr;
    engine::GameObject* flareLayer = nullptr;
    glm::vec3 initialPosition{0.0f};
    float lastChangeView = 0.0f; // time since scene load when auto rotation was last switched off

    bool IsAutoRotation() const { return isAutoRotation; }
    void IsAutoRotation(bool value);
    void resetCamera();

    // Takes the pointer lock, finds the camera and pivot and keeps cameraRig's position (set
    // cameraRig before the first activation, or before the first frame).
    void awake() override;
    void start() override;
    void update() override;
    void onDisable() override;
    void FollowTarget(float deltaTime) override;

private:
    void handleRotationMovement();
    bool initialKept_ = false;
};

} // namespace vantorel
