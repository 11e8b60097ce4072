/*
 * Keeps a rectangle as a corner and a size, and derives its edges, hit test and overlap from those
 * four floats.
 */
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// A rectangle in 2D (x right, y down in the GUI frames). Hit rule: left <= x < right.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    glm::vec2 position() const { return {x, y}; }
    glm::vec2 size() const { return {width, height}; }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool contains(const glm::vec2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool empty() const { return width <= 0.0f || height <= 0.0f; }
    // Rectangles that don't meet give a zero size, never a negative one: {0, 0, 4, 4} with {6, 1,
    // 2, 2} gives {6, 1, 0, 2}, which counts as empty.
    Rect intersect(const Rect& o) const {
        const float l = std::max(x, o.x), t = std::max(y, o.y);
        const float r = std::min(xMax(), o.xMax()), b = std::min(yMax(), o.yMax());
        return {l, t, std::max(r - l, 0.0f), std::max(b - t, 0.0f)};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace engine
