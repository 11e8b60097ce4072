#pragma once

#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/rect.hpp"

namespace engine {

// How a control writes its text: DejaVu at a size in frame units, style, alignment, wrapping.
struct UiTextStyle {
    float fontSize = 16.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;

    TextSettings settings() const;
    // Draws under the current Canvas matrix; returns the laid-out block's size.
    glm::vec2 draw(const Rect& rect, std::string_view text, const glm::vec4& color) const;
};

} // namespace engine
