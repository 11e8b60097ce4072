#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace engine {

enum class FillDirection { Horizontal, Vertical };

// A picture for a control: a texture, or a sprite's box of an atlas texture, with nine-slice
// borders in texture pixels.
struct UiImage {
    std::shared_ptr<Texture> texture;
    Rect pixels;        // box in the texture, rows from the top; empty: the whole texture
    RectOffset border;  // nine-slice insets; zero: stretched
    std::string name;   // the sprite or texture name, for read-back

    explicit operator bool() const { return texture != nullptr; }
    Rect box() const;

    // Draws into rect of the current Canvas matrix. fill < 1 shows that part of the picture
    // from the left (top for Vertical; from the other end when inverted), without slicing.
    void draw(const Rect& rect, const glm::vec4& tint, float fill = 1.0f,
              FillDirection direction = FillDirection::Horizontal, bool invert = false) const;
};

} // namespace engine
