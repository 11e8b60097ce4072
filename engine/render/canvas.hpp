#pragma once

#include <string_view>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// The 2D layer, drawn after the 3D frame: textured, tinted quads and text under a full affine
// matrix, with nested scissor clips. Coordinates start as screen pixels, origin top-left, y down;
// the GUI sets the matrix (a scale to the 800 x 480 virtual frame, a rotation about a pivot).
class Canvas {
public:
    static constexpr float kVirtualWidth = 800.0f;
    static constexpr float kVirtualHeight = 480.0f;

    static const glm::mat3& matrix();
    static void setMatrix(const glm::mat3& m);
    // The 800 x 480 virtual frame stretched over the screen.
    static glm::mat3 virtualFrameMatrix();
    static glm::mat3 translation(const glm::vec2& offset);
    static glm::mat3 scale(const glm::vec2& factors);
    // A turn by degrees (clockwise on the screen, y being down) about a pivot.
    static glm::mat3 rotationAbout(float degrees, const glm::vec2& pivot);

    // Clips to a rectangle given in the current matrix's frame, inside any clip already pushed.
    // A rotated matrix clips to the screen box around the turned rectangle; a rectangle with a
    // non-positive size clips everything.
    static void pushClip(const Rect& rect);
    static void popClip();
    static int clipDepth();

    // uv: u0, v0, u1, v1 with v = 0 at the picture's bottom (the default draws it upright).
    static void drawTexture(const Rect& rect, const Texture* texture, const glm::vec4& color = glm::vec4(1.0f),
                            const glm::vec4& uv = glm::vec4(0.0f, 1.0f, 1.0f, 0.0f), BlendMode blend = BlendMode::Alpha);
    static void drawRect(const Rect& rect, const glm::vec4& color) { drawTexture(rect, nullptr, color); }
    // Lays the text out in the rectangle and draws it; returns the laid-out block's size.
    static glm::vec2 drawText(const Rect& rect, std::string_view text, const TextSettings& settings,
                              const glm::vec4& color = glm::vec4(1.0f));
    // Device pixels per unit of the current matrix (text is baked at this resolution).
    static float pixelScale();

    // Back to screen pixels with no clips (start of each frame's 2D layer).
    static void reset();
};

} // namespace engine
