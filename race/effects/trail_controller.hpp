#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace engine {
class TrailRenderer;
}

namespace vantorel {

// The player's skid marks: element 0 the left trail, element 1 the right. They are switched on
// while drifting or braking, and off 10 s after the last deactivation.
class TrailController : public engine::Component {
public:
    static constexpr float kFadeSeconds = 10.0f;

    std::vector<engine::TrailRenderer*> trail;
    float lastDeactivate = 0.0f;
    bool isDeactivate = false;

    void awake() override;
    void update() override;

    // Only above the lowest graphics quality.
    void activateTrail();
    // Moves the trails to the given world positions.
    void makeTrail(const glm::vec3& left, const glm::vec3& right);
    void deactivateTrail();
    void clearAllTrail();
};

} // namespace vantorel
