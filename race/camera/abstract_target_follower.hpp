#pragma once

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace vantorel {

// Base of the camera rigs: something that follows a target object, either inside the physics
// steps, at the end of the frame, or (Auto) both.
class AbstractTargetFollower : public engine::Component {
public:
    enum class UpdateType { Auto = 0, FixedUpdate = 1, LateUpdate = 2 };

    engine::Ref<engine::GameObject> target;
    UpdateType updateType = UpdateType::Auto;

    // The scene-start step; the base has nothing to do.
    void start() override {}
    virtual void FollowTarget(float deltaTime) = 0;
    virtual void SetTarget(engine::GameObject* newTarget);

    // Targets the object tagged "Player" when no target is set.
    void FindAndTargetPlayer();
    void changeUpdateType(UpdateType type) { updateType = type; }
    engine::GameObject* getTarget() const { return target.get(); }

    void fixedUpdate() override;
    void lateUpdate() override;
};

} // namespace vantorel
