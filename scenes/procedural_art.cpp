/*
 * Draws small interface pictures on the CPU: frames, gradients, circles, stars, arrows and icons
 * with text. Frames and circles get soft edges from a signed distance, stars and arrows from
 * counting samples inside a polygon, and text from the alpha of a font atlas. Each of these ends
 * in a coverage from 0 to 1, which blendPixel() mixes into the image, while gradients write their
 * pixels directly. Sizes are checked before an image is made, and a bad size yields a 1 x 1
 * picture instead of a failure. Rows count downwards from the top.
 */
#include "scenes/procedural_art.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/log.hpp"

namespace vantorel {

namespace {

using engine::Image;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping in the byte.
// Rounding sends 0.5 to 128.
glm::u8vec4 toBytes(const glm::vec4& c) {
    auto b = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

glm::vec4 toFloats(const glm::u8vec4& c) { return glm::vec4(c) / 255.0f; }

// Source-over in straight alpha.
glm::vec4 over(const glm::vec4& src, const glm::vec4& dst) {
    // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The colour is then two thirds
    // source and one third destination. Dividing by this alpha undoes the weighting, so two clear
    // pixels must leave early.
    const float a = src.a + dst.a * (1.0f - src.a);
    if (a <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 rgb = (glm::vec3(src) * src.a + glm::vec3(dst) * dst.a * (1.0f - src.a)) / a;
    return {rgb, a};
}

// Clips to the image, so callers may draw partly or wholly outside it. Coverage scales the source
// alpha, and the result depends on what is already in the pixel, so drawing order matters.
void blendPixel(Image& img, int x, int y, const glm::vec4& colour, float coverage) {
    if (coverage <= 0.0f || x < 0 || y < 0 || x >= img.width() || y >= img.height()) return;
    glm::vec4 src = colour;
    src.a *= std::min(coverage, 1.0f);
    img.setPixel(x, y, toBytes(over(src, toFloats(img.pixel(x, y)))));
}

// Distance from p to a rounded rectangle's edge: negative inside.
float roundedBoxDistance(glm::vec2 p, glm::vec2 halfSize, float radius) {
    // Moves p into the frame of the nearest corner's circle centre. With half size 10 and radius
    // 4, p = (10, 0) gives q = (4, -6) and distance 4 + 0 - 4 = 0, on the edge. The centre gives q
    // = (-6, -6) and distance -10.
    const glm::vec2 q = glm::abs(p) - halfSize + glm::vec2(radius);
    return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float coverageOf(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

// Even-odd test: each edge crossed to the right of p toggles the answer, so the winding of the
// polygon doesn't matter. An empty polygon skips the loop and is outside.
bool insidePolygon(const std::vector<glm::vec2>& poly, glm::vec2 p) {
    bool in = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // The first condition rejects horizontal edges, which keeps the division from hitting
        // zero. Its one-sided comparison also counts a corner shared by two edges consistently.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// Fills a polygon with 4 x 4 samples per pixel.
void fillPolygon(Image& img, const std::vector<glm::vec2>& poly, const glm::vec4& colour) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (insidePolygon(poly, {x + (sx + 0.5f) / 4.0f, y + (sy + 0.5f) / 4.0f})) ++hits;
            // Eight of the sixteen samples inside gives a coverage of 0.5.
            blendPixel(img, x, y, colour, hits / 16.0f);
        }
}

bool validSize(int w, int h, const char* what) {
    if (w > 0 && h > 0 && w <= 4096 && h <= 4096) return true;
    engine::Log::error(std::string("ProceduralArt: ") + what + " of size " + std::to_string(w) + " x " +
                       std::to_string(h) + " is not drawable; a 1 x 1 clear picture instead");
    return false;
}

} // namespace

Image ProceduralArt::roundedFrame(int w, int h, float radius, float borderWidth, const glm::vec4& fill,
                                  const glm::vec4& border) {
    if (!validSize(w, h, "frame")) return Image(1, 1);
    Image img(w, h);
    const glm::vec2 half(w * 0.5f, h * 0.5f);
    // A larger radius would make the corner circles overlap; at the limit the short sides become
    // half circles.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const glm::vec2 p = glm::vec2(x + 0.5f, y + 0.5f) - half;
            const float d = roundedBoxDistance(p, half, radius);
            const float outer = coverageOf(d);
            if (outer <= 0.0f) continue;
            // Inside the ring the fill shows; the ring is whatever lies within borderWidth of the edge.
            const float inner = borderWidth > 0.0f ? coverageOf(d + borderWidth) : 1.0f;
            // With a border of 2, a pixel at d = -2 has inner 0.5 and is an even mix. By d = -2.5
            // it is pure fill, and by d = -1.5 pure border.
            const glm::vec4 c = borderWidth > 0.0f ? glm::mix(border, fill, inner) : fill;
            blendPixel(img, x, y, c, outer);
        }
    return img;
}

ProceduralArt::NineSlice ProceduralArt::nineSliceFrame(int corner, float borderWidth, const glm::vec4& fill,
                                                       const glm::vec4& border) {
    corner = std::max(corner, 1);
    // Two corners plus a 2-pixel middle left for stretching; a corner of 8 gives a side of 18. The
    // radius equals the corner, so the curve stays within the unstretched slices.
    const int side = corner * 2 + 2;
    return {roundedFrame(side, side, static_cast<float>(corner), borderWidth, fill, border), {corner, corner, corner, corner}};
}

Image ProceduralArt::linearGradient(int w, int h, const glm::vec4& from, const glm::vec4& to, bool vertical) {
    if (!validSize(w, h, "gradient")) return Image(1, 1);
    Image img(w, h);
    const int n = vertical ? h : w;
    for (int i = 0; i < n; ++i) {
        // Dividing by n - 1 makes the last line exactly `to`: five lines get 0, 0.25, 0.5, 0.75
        // and 1. A single line takes `from` and avoids dividing by zero.
        const float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        const glm::u8vec4 c = toBytes(glm::mix(from, to, t));
        for (int j = 0; j < (vertical ? w : h); ++j) img.setPixel(vertical ? j : i, vertical ? i : j, c);
    }
    return img;
}

Image ProceduralArt::radialGradient(int w, int h, const glm::vec4& centre, const glm::vec4& edge) {
    if (!validSize(w, h, "gradient")) return Image(1, 1);
    Image img(w, h);
    const glm::vec2 half(w * 0.5f, h * 0.5f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Dividing by each half size makes the rings ellipses in an oblong picture. The
            // picture's corners lie beyond 1 and are held at the edge colour.
            const glm::vec2 p = (glm::vec2(x + 0.5f, y + 0.5f) - half) / half;
            img.setPixel(x, y, toBytes(glm::mix(centre, edge, std::min(glm::length(p), 1.0f))));
        }
    return img;
}

Image ProceduralArt::circle(int diameter, const glm::vec4& colour, float ringWidth) {
    if (!validSize(diameter, diameter, "circle")) return Image(1, 1);
    Image img(diameter, diameter);
    const float r = diameter * 0.5f;
    for (int y = 0; y < diameter; ++y)
        for (int x = 0; x < diameter; ++x) {
            const float d = glm::length(glm::vec2(x + 0.5f - r, y + 0.5f - r)) - r;
            float c = coverageOf(d);
            // Cuts out the disc that lies more than ringWidth inside the edge. With a ring of 3, d
            // = -1.5 stays at 1 and d = -5 drops to 0. A width of 0 or less leaves the disc
            // filled.
            if (ringWidth > 0.0f) c = std::min(c, 1.0f - coverageOf(d + ringWidth));
            blendPixel(img, x, y, colour, c);
        }
    return img;
}

Image ProceduralArt::star(int size, int points, float innerRatio, const glm::vec4& colour) {
    if (!validSize(size, size, "star")) return Image(1, 1);
    Image img(size, size);
    points = std::max(points, 3);
    const float r = size * 0.5f;
    std::vector<glm::vec2> poly;
    for (int i = 0; i < points * 2; ++i) {
        // The first tip points straight up.
        const float a = -1.5707963f + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
        // Even corners are tips and odd ones notches, so five points make ten corners 36 degrees
        // apart. The lower limit keeps the notches from collapsing into the centre.
        const float rr = (i % 2 == 0) ? r : r * std::clamp(innerRatio, 0.05f, 1.0f);
        poly.emplace_back(r + rr * std::cos(a), r + rr * std::sin(a));
    }
    fillPolygon(img, poly, colour);
    return img;
}

Image ProceduralArt::arrow(int w, int h, Direction d, const glm::vec4& colour) {
    if (!validSize(w, h, "arrow")) return Image(1, 1);
    Image img(w, h);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    // A triangle that touches all four sides of the picture, with its tip in the middle of the
    // side it points to. As y grows downwards, Up has its tip at y = 0.
    std::vector<glm::vec2> poly;
    switch (d) {
    case Direction::Left: poly = {{W, 0}, {W, H}, {0, H * 0.5f}}; break;
    case Direction::Right: poly = {{0, 0}, {W, H * 0.5f}, {0, H}}; break;
    case Direction::Up: poly = {{0, H}, {W * 0.5f, 0}, {W, H}}; break;
    case Direction::Down: poly = {{0, 0}, {W, 0}, {W * 0.5f, H}}; break;
    }
    fillPolygon(img, poly, colour);
    return img;
}

void ProceduralArt::blendOver(Image& dst, const Image& src, int ox, int oy) {
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const glm::vec4 s = toFloats(src.pixel(x, y));
            // The source alpha goes in as coverage with the colour made opaque, because passing it
            // in both places would apply it twice.
            blendPixel(dst, ox + x, oy + y, glm::vec4(glm::vec3(s), 1.0f), s.a);
        }
}

void ProceduralArt::drawText(Image& dst, const engine::Rect& rect, std::string_view text,
                             const engine::TextSettings& settings, const glm::vec4& colour) {
    engine::TextSettings s = settings;
    s.pixelScale = 1.0f; // one text unit per picture pixel
    engine::TextLayout layout;
    engine::Font::layout(text, rect.size(), s, layout);
    // Without a usable atlas the picture is left as it was, and empty text doesn't warn.
    if (!layout.atlas || !layout.atlas->valid()) {
        if (!text.empty()) engine::Log::warning("ProceduralArt: no font for \"" + std::string(text) + "\"");
        return;
    }
    const Image& atlas = layout.atlas->texture()->image();
    for (const engine::PlacedGlyph& g : layout.glyphs) {
        // uv has v = 0 at the atlas's bottom row; the image's rows run from the top.
        const int ax = static_cast<int>(std::lround(g.uv.x * atlas.width()));
        const int ay = static_cast<int>(std::lround((1.0f - g.uv.y) * atlas.height()));
        // Glyphs are copied one atlas pixel to one picture pixel without resampling, which is why
        // pixelScale is set to 1 above. Positions are rounded to whole pixels for the same reason.
        const int gw = static_cast<int>(std::lround(g.size.x)), gh = static_cast<int>(std::lround(g.size.y));
        const int dx = static_cast<int>(std::lround(rect.x + g.position.x));
        const int dy = static_cast<int>(std::lround(rect.y + g.position.y));
        for (int y = 0; y < gh; ++y)
            for (int x = 0; x < gw; ++x) {
                // Rounding can push a glyph's last column or row past the atlas, where there is
                // nothing to read.
                if (ax + x >= atlas.width() || ay + y >= atlas.height()) continue;
                const float coverage = atlas.pixel(ax + x, ay + y).a / 255.0f;
                blendPixel(dst, dx + x, dy + y, colour, coverage);
            }
    }
}

Image ProceduralArt::iconWithText(int w, int h, const glm::vec4& plate, std::string_view text, float fontSize,
                                  const glm::vec4& textColour, engine::FontStyle style) {
    if (!validSize(w, h, "icon")) return Image(1, 1);
    // The corner radius is a fifth of the shorter side, 9.6 for a 64 x 48 icon. With no border
    // width the border colour goes unused. The plate is drawn first so that the text blends over
    // it, and it remains alone if no font is found.
    Image img = roundedFrame(w, h, std::min(w, h) * 0.2f, 0.0f, plate, plate);
    engine::TextSettings s;
    s.size = fontSize;
    s.style = style;
    s.anchor = engine::TextAnchor::MiddleCenter;
    drawText(img, {0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)}, text, s, textColour);
    return img;
}

std::shared_ptr<engine::Texture> ProceduralArt::texture(Image image, std::string name) {
    return engine::Texture::create(std::move(image), std::move(name));
}

} // namespace vantorel
