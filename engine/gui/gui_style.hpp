#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// A font as the GUI names it: one of the DejaVu faces. A style's italic flag is added on top.
struct GuiFont {
    std::string name = "DejaVu Sans";
    FontStyle face = FontStyle::Normal;
};

// Insets in GUI units: nine-slice borders (texture pixels) and padding.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    Rect remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - static_cast<float>(horizontal()), r.height - static_cast<float>(vertical())};
    }
};

// What a style draws in one interaction state.
struct GuiStyleState {
    std::shared_ptr<Texture> background; // none: no background
    glm::vec4 textColor{1.0f};
};

// A named look: backgrounds per state (nine-sliced by border), text font, size, style,
// alignment and wrapping, padding around the content.
struct GuiStyle {
    std::string name;
    GuiStyleState normal, active; // active: while pressed
    RectOffset border, padding;
    std::shared_ptr<const GuiFont> font; // none: the skin's font
    int fontSize = 0;                    // 0: the skin's default size
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    float fixedWidth = 0.0f, fixedHeight = 0.0f; // 0: from the rectangle

    GuiStyle() = default;
    explicit GuiStyle(std::string styleName) : name(std::move(styleName)) {}
};

} // namespace engine
