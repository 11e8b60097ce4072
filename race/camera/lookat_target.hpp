#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "race/camera/abstract_target_follower.hpp"

namespace vantorel {

// Turns the rig towards its target within a range of angles, smoothly.
class LookatTarget : public AbstractTargetFollower {
public:
    glm::vec2 rotationRange{0.0f, 0.0f}; // degrees
    float followSpeed = 1.0f;            // smoothing time
    glm::vec3 followAngles{0.0f};
    glm::vec3 followVelocity{0.0f};
    glm::quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};

    void start() override;
    void FollowTarget(float deltaTime) override;
};

} // namespace vantorel
