#pragma once

#include "race/camera/lookat_target.hpp"

namespace vantorel {

// The fly-by camera of the finish: looks at the player's car with a slight hand-held sway.
class HandHeldCam : public LookatTarget {
public:
    float swaySpeed = 0.5f;
    float baseSwayAmount = 0.5f;
    float trackingSwayAmount = 0.5f;
    float trackingBias = 0.0f;

    void FollowTarget(float deltaTime) override;
    // Targets this rig and the TargetFieldOfView on the same object.
    void setTarget(engine::GameObject* newTarget);
};

} // namespace vantorel
