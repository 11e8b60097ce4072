#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "race/camera/abstract_target_follower.hpp"

namespace vantorel {

// A rig of three levels: the rig object, a pivot below it and the camera below the pivot.
class PivotBasedCameraRig : public AbstractTargetFollower {
public:
    engine::Transform* cam = nullptr;   // the first camera on the rig or below it
    engine::Transform* pivot = nullptr; // that camera's parent
    glm::vec3 lastTargetPosition{0.0f};
    bool followTargetInEditMode = false;
    std::string warning;

    void start() override {}
    void FollowTarget(float) override {}
    // The creation step: finds cam and pivot.
    void awake() override;
    void update() override {}
};

} // namespace vantorel
