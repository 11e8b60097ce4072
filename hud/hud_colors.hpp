#pragma once

#include <glm/vec4.hpp>

namespace vantorel {

// The plain named colours of the HUD, fully opaque.
struct HudColors {
    static constexpr glm::vec4 white{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 black{0.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 red{1.0f, 0.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 green{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 yellow{1.0f, 0.922f, 0.016f, 1.0f};
    static constexpr glm::vec4 darkGrey{0.2f, 0.2f, 0.2f, 1.0f};
};

} // namespace vantorel
