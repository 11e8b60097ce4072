#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/image.hpp"

namespace vantorel {

// A small anti-aliased painter over signed distances, in straight-alpha floats: the scenic
// pictures of the loading and menu screens. Pixel centres sit at (x + 0.5, y + 0.5), rows from
// the top.
namespace paint {

constexpr float kPi = 3.14159265f;

struct Box {
    int x0, y0, x1, y1;
};

class Painter {
public:
    Painter(int width, int height, glm::vec4 fill = glm::vec4(0.0f));

    int width() const { return w_; }
    int height() const { return h_; }
    Box all() const { return {0, 0, w_, h_}; }

    // Covers where distance(p) < 0, blended over one pixel at the rim, inside box.
    void shape(Box box, const std::function<float(glm::vec2)>& distance, const std::function<glm::vec4(glm::vec2)>& shade);
    void shape(Box box, const std::function<float(glm::vec2)>& distance, glm::vec4 colour);
    // Every pixel of box, no rim.
    void paint(Box box, const std::function<glm::vec4(glm::vec2)>& shade);

    engine::Image image() const;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y * w_ + x); }
    Box clip(Box b) const;
    void blend(int x, int y, const glm::vec4& c, float cover);

    int w_, h_;
    std::vector<glm::vec4> px_;
};

// Signed distances (negative inside).
float circle(glm::vec2 p, glm::vec2 c, float r);
float roundedBox(glm::vec2 p, glm::vec2 c, glm::vec2 half, float r);
float segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r);
float polygon(glm::vec2 p, const std::vector<glm::vec2>& v);

// The pixel box around points or a centre and half size, with a margin for the rim.
Box around(const std::vector<glm::vec2>& v, int margin = 2);
Box around(glm::vec2 c, glm::vec2 half, int margin = 2);

// The ten corners of a five-pointed star, the first tip up.
std::vector<glm::vec2> star(glm::vec2 c, float outer, float inner);

// Deterministic noise for scenery, apart from the game's random service so that drawing the
// pictures never changes which picture or tip is drawn.
float hash(int a, int b = 0);

glm::vec4 rgb(float r, float g, float b, float a = 1.0f);
// From top at y0 to bottom at y1.
glm::vec4 vertical(glm::vec2 p, float y0, float y1, glm::vec4 top, glm::vec4 bottom);

// Ground below a ridge line given per column.
void ridge(Painter& pic, float top, const std::function<float(float)>& height, const std::function<glm::vec4(glm::vec2)>& shade);
void ridge(Painter& pic, float top, const std::function<float(float)>& height, glm::vec4 colour);

} // namespace paint
} // namespace vantorel
