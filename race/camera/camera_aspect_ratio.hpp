#pragma once

#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/core/ref.hpp"

namespace engine {
class Camera;
}

namespace vantorel {

// Keeps the horizontal scale of a 800 x 480 screen on any window shape, and gives the menu
// controls the matching offset.
class CameraAspectRatio : public engine::Component {
public:
    static constexpr float kDesignedAspect = 1.6666f;

    engine::Ref<engine::Camera> cam;
    float testHeight = 1.0f;
    float testWidth = 1.0f;
    float designedHeight = 800.0f;
    float designedWidth = 480.0f;
    float height = 1.0f;
    float width = 1.0f;

    // The offset given to the menu controls, in the 800 x 480 frame.
    glm::vec2 uiOffset() const { return uiOffset_; }

    void start() override;
    void update() override;

private:
    glm::vec2 uiOffset_{0.0f};
};

} // namespace vantorel
