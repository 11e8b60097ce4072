/*
 * Rasterises signed-distance shapes onto a float canvas and converts it to an 8-bit image. Drawing
 * goes through shape, which clips the box, turns the distance at each pixel centre into coverage
 * and blends the shade over what is there, so later shapes cover earlier ones. The free functions
 * supply distances, boxes, colours and repeatable noise.
 */
#include "scenes/painter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace vantorel::paint {

using glm::vec2;
using glm::vec3;
using glm::vec4;

Painter::Painter(int width, int height, vec4 fill)
    : w_(width), h_(height), px_(static_cast<std::size_t>(width * height), fill) {}

void Painter::shape(Box box, const std::function<float(vec2)>& distance, const std::function<vec4(vec2)>& shade) {
    box = clip(box);
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x) {
            const vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // Distances are in pixels: 0 gives half cover, 0.2 gives 0.3, and -0.5 or less gives
            // full cover.
            const float cover = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
            if (cover > 0.0f) blend(x, y, shade(p), cover);
        }
}

void Painter::shape(Box box, const std::function<float(vec2)>& distance, vec4 colour) {
    shape(box, distance, [colour](vec2) { return colour; });
}

void Painter::paint(Box box, const std::function<vec4(vec2)>& shade) {
    // A constant -1 clamps to full cover everywhere.
    shape(box, [](vec2) { return -1.0f; }, shade);
}

engine::Image Painter::image() const {
    engine::Image out(w_, h_);
    for (int y = 0; y < h_; ++y)
        for (int x = 0; x < w_; ++x) {
            // The cast truncates, so the added 0.5 rounds to nearest: 0.5 becomes 128 and 1.0
            // stays 255.
            const vec4 c = glm::clamp(px_[index(x, y)], vec4(0.0f), vec4(1.0f)) * 255.0f + 0.5f;
            out.setPixel(x, y, glm::u8vec4(c));
        }
    return out;
}

Box Painter::clip(Box b) const { return {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, w_), std::min(b.y1, h_)}; }

// Straight-alpha "over".
void Painter::blend(int x, int y, const vec4& c, float cover) {
    const float a = c.a * cover;
    if (a <= 0.0f) return;
    vec4& d = px_[index(x, y)];
    const float outA = a + d.a * (1.0f - a);
    // Colours are weighted by alpha, then divided by the new alpha to stay straight. Alpha 0.5
    // over 0.5 gives 0.75, with the new colour weighing two thirds.
    const vec3 colour = (vec3(c) * a + vec3(d) * d.a * (1.0f - a)) / std::max(outA, 1e-6f);
    d = vec4(colour, outA);
}

// Signed distances (negative inside).
float circle(vec2 p, vec2 c, float r) { return glm::length(p - c) - r; }

float roundedBox(vec2 p, vec2 c, vec2 half, float r) {
    // Measures from a box shrunk by r, then takes r off again. With half (10,5) and r 2, a point
    // 10 to the right gives q (2,-3) and distance 0.
    const vec2 q = glm::abs(p - c) - half + r;
    return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float segment(vec2 p, vec2 a, vec2 b, float r) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping rounds off the ends; the floor on the divisor turns a segment of no length into a
    // circle round a.
    const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and flips the sign at each edge crossing, so an
// odd count means inside. Needs at least one corner, and neighbouring corners must differ because
// the squared edge length is a divisor.
float polygon(vec2 p, const std::vector<vec2>& v) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

Box around(const std::vector<vec2>& v, int margin) {
    vec2 lo = v[0], hi = v[0];
    for (const vec2& q : v) {
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // The far edges are exclusive, hence the extra 1: x from 3.7 to 8.2 with margin 2 gives
    // columns 1 to 10.
    return {static_cast<int>(lo.x) - margin, static_cast<int>(lo.y) - margin, static_cast<int>(hi.x) + margin + 1,
            static_cast<int>(hi.y) + margin + 1};
}

Box around(vec2 c, vec2 half, int margin) {
    return {static_cast<int>(c.x - half.x) - margin, static_cast<int>(c.y - half.y) - margin,
            static_cast<int>(c.x + half.x) + margin + 1, static_cast<int>(c.y + half.y) + margin + 1};
}

std::vector<vec2> star(vec2 c, float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Rows grow downwards, so -90 degrees is up; steps of 36 degrees alternate outer and inner
        // corners.
        const float a = -kPi / 2.0f + static_cast<float>(i) * kPi / 5.0f;
        const float r = i % 2 == 0 ? outer : inner;
        v.push_back(c + vec2(std::cos(a), std::sin(a)) * r);
    }
    return v;
}

float hash(int a, int b) {
    // Unsigned arithmetic, so overflow wraps predictably.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 374761393u + static_cast<std::uint32_t>(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // The low 24 bits fit a float exactly and scale to 0 to 1, both ends included.
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFFFFu) / 16777215.0f;
}

vec4 rgb(float r, float g, float b, float a) { return {r, g, b, a}; }

vec4 vertical(vec2 p, float y0, float y1, vec4 top, vec4 bottom) {
    // Holds the end colours outside the range; y0 and y1 must differ.
    return glm::mix(top, bottom, std::clamp((p.y - y0) / (y1 - y0), 0.0f, 1.0f));
}

void ridge(Painter& pic, float top, const std::function<float(float)>& height, const std::function<vec4(vec2)>& shade) {
    // Rows above top are never drawn, so it must not lie below the ridge's highest point.
    pic.shape({0, static_cast<int>(top), pic.width(), pic.height()}, [&](vec2 p) { return height(p.x) - p.y; }, shade);
}
void ridge(Painter& pic, float top, const std::function<float(float)>& height, vec4 colour) {
    ridge(pic, top, height, [colour](vec2) { return colour; });
}

} // namespace vantorel::paint
