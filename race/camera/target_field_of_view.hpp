#pragma once

#include "engine/core/ref.hpp"
#include "race/camera/abstract_target_follower.hpp"

namespace engine {
class Camera;
}

namespace vantorel {

// Zooms its camera so that the target keeps about the same size in the picture.
class TargetFieldOfView : public AbstractTargetFollower {
public:
    static constexpr float kMinFieldOfView = 1.0f;

    float fovAdjustTime = 1.0f;
    float zoomAmountMultiplier = 2.0f;
    bool includeEffectsInSize = false;
    float boundSize = 0.0f;
    float fovAdjustVelocity = 0.0f;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::GameObject> lastTarget;

    void start() override;
    void FollowTarget(float deltaTime) override;
    void SetTarget(engine::GameObject* newTarget) override;

    // The largest half-extent of the renderers below the object, particles and trails left out.
    static float MaxBoundsExtent(const engine::GameObject& object);
};

} // namespace vantorel
