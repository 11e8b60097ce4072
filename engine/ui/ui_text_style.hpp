#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/rect.hpp"

namespace engine {

// What a single line too wide for its rectangle does: run over, shrink (down to half its size),
// or end in "…".
enum class TextFit { Overflow, Shrink, Ellipsis };

// How a control writes its text: DejaVu at a size in frame units, style, alignment, wrapping.
struct UiTextStyle {
    float fontSize = 16.0f;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    TextFit fit = TextFit::Overflow;

    TextSettings settings() const;
    // The settings and text as drawn in a rectangle of this width, the fit applied.
    TextSettings fittedSettings(std::string_view text, float width) const;
    std::string fittedText(std::string_view text, float width) const;
    // Draws under the current Canvas matrix; returns the laid-out block's size.
    glm::vec2 draw(const Rect& rect, std::string_view text, const glm::vec4& color) const;
};

} // namespace engine
