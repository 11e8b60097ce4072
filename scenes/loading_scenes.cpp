/*
 * Paints the backgrounds and icons of the two loading screens and registers the scenes that show
 * them. Most pictures are built on a Painter, back to front, from shapes given as a box to visit,
 * a signed distance that is negative inside, and a colour or a function giving one for each point.
 * Taking the larger of two distances intersects shapes, the smaller joins them, and a negated one
 * cuts a hole. Building a scene first registers the art by name, painting it the first time, and
 * then loads the layout and binds its controller. The painted textures stay in a static list, so
 * later loads reuse them.
 */
#include "scenes/loading_scenes.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_resources.hpp"
#include "engine/ui/ui_root.hpp"
#include "scenes/painter.hpp"
#include "scenes/procedural_art.hpp"
#include "shell/level_loader.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {
namespace {

using glm::vec2;
using glm::vec3;
using glm::vec4;
using namespace paint;

// ---- roads and cars -----------------------------------------------------------------------

// A road from a vanishing point to the bottom edge: centre and width by depth t (0 far, 1 near).
struct Road {
    // The y where the road starts, t = 0; it runs from here to the picture's bottom edge, t = 1,
    // so it must lie above that edge.
    float horizon;
    std::function<float(float)> centre; // x of the centre at depth t
    // Full widths in pixels at the two ends; drawRoad halves them.
    float farWidth, nearWidth;
    vec4 asphalt, edge, dash;
    bool kerbs;
};

void drawRoad(Painter& pic, const Road& road) {
    const float bottom = static_cast<float>(pic.height());
    // Turns a y into a depth from 0 at the horizon to 1 at the bottom edge. The clamp keeps the 1
    // / t patterns and the centre functions within that range.
    auto depth = [&](float y) { return std::clamp((y - road.horizon) / (bottom - road.horizon), 0.0f, 1.0f); };
    // The width grows with the square of the depth, which keeps the far part narrow. From 8 to 620
    // pixels, the half width is 80.5 at t = 0.5 and 310 at t = 1.
    auto halfWidth = [&](float t) { return 0.5f * (road.farWidth + (road.nearWidth - road.farWidth) * t * t); };
    const Box below{0, static_cast<int>(road.horizon), pic.width(), pic.height()};
    pic.shape(below, [&](vec2 p) {
        const float t = depth(p.y);
        return std::fabs(p.x - road.centre(t)) - halfWidth(t);
    }, [&](vec2 p) { return glm::mix(road.asphalt * 0.75f + vec4(0, 0, 0, 0.25f), road.asphalt, depth(p.y)); });
    // Edges: kerbs in red and white blocks, or a plain line; blocks lengthen towards the viewer.
    pic.shape(below, [&](vec2 p) {
        const float t = depth(p.y);
        const float hw = halfWidth(t);
        // Half the width of the edge stripe, 7 percent of the half road but at least a pixel so
        // that it lasts to the horizon. The stripe covers the road's outermost 2 * band: with a
        // half width of 310, from about 267 to 310.
        const float band = std::max(1.0f, hw * 0.07f);
        return std::fabs(std::fabs(p.x - road.centre(t)) - hw + band) - band;
    }, [&](vec2 p) {
        if (!road.kerbs) return road.edge;
        const float t = depth(p.y);
        // 1 / t stands for the distance from the viewer, so equal steps in it become shorter on
        // screen towards the horizon. The nearest block runs from t = 1 to 0.74 in the edge colour
        // and the next, red, to 0.56. The floor of 0.02 avoids dividing by zero at the horizon.
        return std::fmod(1.0f / std::max(t, 0.02f), 0.9f) < 0.45f ? road.edge : rgb(0.85f, 0.12f, 0.12f);
    });
    // Centre dashes.
    pic.shape(below, [&](vec2 p) {
        const float t = depth(p.y);
        const float hw = halfWidth(t);
        // Between dashes this is +1, and the max below then puts the point outside whatever its x
        // is; on a dash it is -1 and the distance across decides. The period is 0.6 in 1 / t, so
        // one dash lies between t = 0.83 and 0.67.
        const float onDash = std::fmod(1.0f / std::max(t, 0.02f), 0.6f) < 0.3f ? -1.0f : 1.0f;
        return std::max(std::fabs(p.x - road.centre(t)) - std::max(0.6f, hw * 0.025f), onDash);
    }, road.dash);
}

// A sports car seen from behind, body in the given colour.
void rearCar(Painter& pic, vec2 c, float scale, vec4 body) {
    // Converts the car's own units, with y downwards from c, to pixels. Sizes given beside it must
    // be multiplied by s as well, or they would not follow the scale.
    auto at = [&](float x, float y) { return c + vec2(x, y) * scale; };
    const float s = scale;
    // Shadow on the road.
    pic.shape(around(at(0, 48), vec2(130, 16) * s), [&](vec2 p) {
        // Dividing by the two radii turns the ellipse into a unit circle; multiplying by the
        // shorter radius, 12, brings the result back to about pixels, so the edge is not blurred
        // over the whole shadow.
        const vec2 q = (p - at(0, 48)) / (vec2(125, 12) * s);
        return (glm::length(q) - 1.0f) * 12.0f * s;
    }, rgb(0, 0, 0, 0.55f));
    // The tyres are painted before the body, whose lower edge at 40 hides all but their last 10
    // units, down to 50.
    for (float side : {-1.0f, 1.0f})
        pic.shape(around(at(side * 82, 36), vec2(24, 16) * s), [&](vec2 p) { return roundedBox(p, at(side * 82, 36), vec2(22, 14) * s, 5 * s); },
                  rgb(0.03f, 0.03f, 0.04f));
    const std::vector<vec2> cabin{at(-62, -42), at(62, -42), at(92, -6), at(-92, -6)};
    pic.shape(around(cabin), [&](vec2 p) { return polygon(p, cabin); }, [&](vec2 p) {
        // Scaling the colour scales its alpha too; the black term gives back what was lost, 0.8 +
        // 0.2 = 1, so an opaque body stays opaque. The body's lower shade does the same with 0.45
        // + 0.55.
        return vertical(p, at(0, -42).y, at(0, -6).y, body * 0.8f + rgb(0, 0, 0, 0.2f), body);
    });
    const std::vector<vec2> glass{at(-54, -36), at(54, -36), at(76, -10), at(-76, -10)};
    pic.shape(around(glass), [&](vec2 p) { return polygon(p, glass); }, [&](vec2 p) {
        return vertical(p, at(0, -36).y, at(0, -10).y, rgb(0.45f, 0.50f, 0.62f), rgb(0.10f, 0.11f, 0.16f));
    });
    pic.shape(around(at(0, 14), vec2(118, 30) * s), [&](vec2 p) { return roundedBox(p, at(0, 14), vec2(116, 26) * s, 12 * s); },
              [&](vec2 p) { return vertical(p, at(0, -10).y, at(0, 40).y, body, body * 0.45f + rgb(0, 0, 0, 0.55f)); });
    // Tail lights with their glow, plate and diffuser.
    for (float side : {-1.0f, 1.0f}) {
        const vec2 light = at(side * 76, 4);
        // Squeezing x by 2.2 makes the glow an ellipse of 66 by 30 units. Its strength falls with
        // the square of the distance to nothing at the rim, so no edge shows.
        pic.shape(around(light, vec2(70, 34) * s), [&](vec2 p) { return (glm::length((p - light) / vec2(2.2f, 1.0f)) - 30 * s); },
                  [&](vec2 p) {
                      const float fall = 1.0f - std::clamp(glm::length((p - light) / vec2(2.2f, 1.0f)) / (30 * s), 0.0f, 1.0f);
                      return rgb(1.0f, 0.1f, 0.15f, 0.35f * fall * fall);
                  });
        pic.shape(around(light, vec2(34, 8) * s), [&](vec2 p) { return roundedBox(p, light, vec2(30, 5) * s, 4 * s); },
                  rgb(1.0f, 0.18f, 0.2f));
        pic.shape(around(light, vec2(30, 4) * s), [&](vec2 p) { return roundedBox(p, light + vec2(0, -1) * s, vec2(24, 1.5f) * s, 1.5f * s); },
                  rgb(1.0f, 0.75f, 0.7f));
    }
    pic.shape(around(at(0, 18), vec2(26, 9) * s), [&](vec2 p) { return roundedBox(p, at(0, 18), vec2(24, 7) * s, 2 * s); },
              rgb(0.9f, 0.9f, 0.85f));
    pic.shape(around(at(0, 34), vec2(90, 6) * s), [&](vec2 p) { return roundedBox(p, at(0, 34), vec2(88, 4) * s, 3 * s); },
              rgb(0.04f, 0.04f, 0.05f));
}

// ---- the loading pictures -------------------------------------------------------------------

constexpr int kW = 800, kH = 480;

engine::Image sunsetHighway() {
    Painter pic(kW, kH);
    const float horizon = 285.0f;
    pic.paint(pic.all(), [&](vec2 p) {
        if (p.y < horizon) return vertical(p, 0, horizon, rgb(0.13f, 0.04f, 0.27f), rgb(0.98f, 0.42f, 0.30f));
        return vertical(p, horizon, kH, rgb(0.16f, 0.05f, 0.20f), rgb(0.05f, 0.02f, 0.08f));
    });
    // A banded sun on the horizon.
    const vec2 sun{400, 240};
    pic.shape(around(sun, vec2(130, 130)), [&](vec2 p) {
        float d = circle(p, sun, 125);
        if (p.y > 215) {
            // Below y 215 the sun is cut into bands every 17 pixels. The gap grows from 2 pixels
            // there to about 6.4 at the horizon, so the slices get thinner as they go down.
            const float period = 17.0f, gap = 2.0f + (p.y - 215) / 16.0f;
            const float local = std::fmod(p.y - 215, period);
            // Positive inside a gap and negative inside a band, measured to the nearer border; the
            // max with the circle then removes the gaps from the disc.
            d = std::max(d, local < gap ? std::min(local, gap - local) : -std::min(local - gap, period - local));
        }
        return d;
    }, [&](vec2 p) { return vertical(p, sun.y - 125, sun.y + 60, rgb(1.0f, 0.93f, 0.45f), rgb(1.0f, 0.30f, 0.50f)); });
    ridge(pic, 150, [](float x) { return 255 - 45 * std::sin(x / 95) - 25 * std::sin(x / 37 + 1.3f) - 10 * std::sin(x / 13); },
          [&](vec2 p) { return vertical(p, 180, horizon, rgb(0.33f, 0.12f, 0.40f), rgb(0.22f, 0.08f, 0.30f)); });
    ridge(pic, 200, [](float x) { return 275 - 22 * std::sin(x / 70 + 2.0f) - 12 * std::sin(x / 23); },
          rgb(0.14f, 0.05f, 0.20f));
    // Glowing grid on the plain.
    pic.shape({0, static_cast<int>(horizon), kW, kH}, [&](vec2 p) {
        const float t = (p.y - horizon) / (kH - horizon);
        // Cross lines lie where sqrt(t) * 9 is a whole number, at t = 1/81, 4/81 and so on, so
        // their spacing widens towards the viewer.
        const float row = std::fmod(std::sqrt(t) * 9.0f, 1.0f);
        // The fraction of a row is turned into pixels with the slope of y against the row number,
        // 2 * sqrt(t) / 9 of the plain's height. Without it the lines would grow thicker towards
        // the viewer; with it they are about 1.4 pixels wide.
        const float dRow = std::min(row, 1.0f - row) * (kH - horizon) / 9.0f * 2.0f * std::sqrt(std::max(t, 1e-3f)) - 0.7f;
        // Points on one line through (400, horizon) share the same u, so whole steps of 2 * u give
        // lines fanning out of the vanishing point: 100 pixels below the horizon they are 50
        // apart.
        const float u = (p.x - 400) / std::max(p.y - horizon, 1.0f);
        const float col = std::fmod(std::fabs(u) * 2.0f, 1.0f);
        const float dCol = std::min(col, 1.0f - col) / 2.0f * (p.y - horizon) - 0.7f;
        return std::min(dRow, dCol);
    }, [&](vec2 p) {
        // Lines crowd towards the horizon: fade them out there rather than let them shimmer.
        const float t = (p.y - horizon) / (kH - horizon);
        // The grid is invisible down to t = 0.03 and reaches its full alpha of 0.75 at about t =
        // 0.36.
        return rgb(1.0f, 0.25f, 0.75f, 0.75f * std::clamp((t - 0.03f) * 3.0f, 0.0f, 1.0f));
    });
    drawRoad(pic, Road{horizon, [](float) { return 400.0f; }, 8, 620, rgb(0.10f, 0.08f, 0.14f), rgb(0.95f, 0.9f, 1.0f),
                       rgb(1.0f, 0.85f, 0.35f), false});
    rearCar(pic, {400, 362}, 0.8f, rgb(0.85f, 0.10f, 0.16f));
    return pic.image();
}

engine::Image desertRun() {
    Painter pic(kW, kH);
    const float horizon = 262.0f;
    pic.paint(pic.all(), [&](vec2 p) { return vertical(p, 0, horizon, rgb(0.25f, 0.52f, 0.88f), rgb(0.99f, 0.86f, 0.62f)); });
    const vec2 sun{640, 96};
    // A wide halo that fades to nothing at its rim, painted before the solid disc of 32 pixels so
    // that the disc covers its bright middle.
    pic.shape(around(sun, vec2(120, 120)), [&](vec2 p) { return circle(p, sun, 115); }, [&](vec2 p) {
        const float f = 1.0f - std::clamp(glm::length(p - sun) / 115.0f, 0.0f, 1.0f);
        return rgb(1.0f, 0.96f, 0.8f, f * f * 0.6f);
    });
    pic.shape(around(sun, vec2(34, 34)), [&](vec2 p) { return circle(p, sun, 32); }, rgb(1.0f, 0.98f, 0.88f));
    // Pyramids, lit from the right.
    struct Pyramid { float left, right, apexX, apexY, splitX; };
    // Painted from left to right, each pyramid covers the right foot of the one before: the second
    // starts at 360 and the first ends at 380.
    for (const Pyramid& py : {Pyramid{120, 380, 255, 118, 300}, Pyramid{360, 540, 445, 170, 478}, Pyramid{520, 610, 560, 214, 574}}) {
        // The two faces share the edge from the apex to splitX, so no gap opens between them; the
        // shaded face is to its left and the lit one to its right.
        const std::vector<vec2> shade{{py.left, horizon + 2}, {py.apexX, py.apexY}, {py.splitX, horizon + 2}};
        const std::vector<vec2> lit{{py.splitX, horizon + 2}, {py.apexX, py.apexY}, {py.right, horizon + 2}};
        pic.shape(around(shade), [&](vec2 p) { return polygon(p, shade); }, rgb(0.78f, 0.56f, 0.33f));
        pic.shape(around(lit), [&](vec2 p) { return polygon(p, lit); }, rgb(0.96f, 0.78f, 0.50f));
    }
    ridge(pic, 220, [](float x) { return 262 - 8 * std::sin(x / 60) - 5 * std::sin(x / 21 + 2); },
          [&](vec2 p) { return vertical(p, 240, kH, rgb(0.96f, 0.80f, 0.52f), rgb(0.80f, 0.56f, 0.30f)); });
    ridge(pic, 300, [](float x) { return 340 + 30 * std::sin(x / 110 + 0.5f) + 8 * std::sin(x / 31); },
          [&](vec2 p) { return vertical(p, 320, kH, rgb(0.93f, 0.72f, 0.44f), rgb(0.70f, 0.46f, 0.24f)); });
    // The factor (1 - t) takes the bend out at the near end: the centre runs from 430 at the
    // horizon through about 343 halfway to 400, the middle of the picture, at the bottom edge.
    drawRoad(pic, Road{horizon, [](float t) { return 430.0f - 150.0f * std::sin(t * 2.6f) * (1.0f - t) - 30.0f * t; }, 6, 560,
                       rgb(0.34f, 0.31f, 0.30f), rgb(0.97f, 0.97f, 0.95f), rgb(1.0f, 0.9f, 0.4f), true});
    return pic.image();
}

engine::Image nightCity() {
    Painter pic(kW, kH);
    const float horizon = 300.0f;
    pic.paint(pic.all(), [&](vec2 p) {
        if (p.y < horizon) return vertical(p, 0, horizon, rgb(0.01f, 0.02f, 0.08f), rgb(0.16f, 0.10f, 0.32f));
        return vertical(p, horizon, kH, rgb(0.06f, 0.05f, 0.10f), rgb(0.02f, 0.02f, 0.04f));
    });
    for (int i = 0; i < 120; ++i) {
        // Each star's place, size and brightness come from hash of its index with a different
        // second number, not from a running generator, so inserting another shape does not move
        // the stars.
        const vec2 s{hash(i, 1) * kW, hash(i, 2) * 200};
        const float r = 0.6f + hash(i, 3) * 1.1f;
        pic.shape(around(s, vec2(3, 3)), [&](vec2 p) { return circle(p, s, r); }, rgb(1, 1, 0.9f, 0.4f + 0.6f * hash(i, 4)));
    }
    const vec2 moon{120, 80};
    // A crescent: the max with the negated second circle cuts it out of the first.
    pic.shape(around(moon, vec2(30, 30)), [&](vec2 p) { return std::max(circle(p, moon, 26), -circle(p, moon + vec2(11, -7), 22)); },
              rgb(1.0f, 0.96f, 0.82f));
    // Two rows of towers; the near row has lit windows.
    for (int row = 0; row < 2; ++row) {
        float x = -10.0f + hash(row, 9) * 20.0f;
        // Towers are laid from just left of the picture until one starts beyond its right edge.
        // Every step adds the width of at least 34 and a gap, so the loop ends, and the last tower
        // may run over the edge.
        for (int i = 0; x < kW; ++i) {
            const float w = 34 + hash(i, row * 10 + 5) * 50;
            const float h = (row == 0 ? 110 : 60) + hash(i, row * 10 + 6) * (row == 0 ? 130 : 110);
            const vec2 c{x + w / 2, horizon - h / 2};
            const vec4 colour = row == 0 ? rgb(0.10f, 0.10f, 0.22f) : rgb(0.04f, 0.04f, 0.09f);
            pic.shape(around(c, vec2(w / 2, h / 2)), [&](vec2 p) { return roundedBox(p, c, vec2(w / 2 - 1, h / 2), 1); }, colour);
            // The windows start 8 pixels below the roof and stop 8 above the horizon, on a grid of
            // 9 by 11. Each is lit or left out by a hash of its own position, so neighbouring
            // towers do not repeat a pattern.
            if (row == 1)
                for (float wy = horizon - h + 8; wy < horizon - 8; wy += 11)
                    for (float wx = x + 6; wx < x + w - 8; wx += 9)
                        if (hash(static_cast<int>(wx), static_cast<int>(wy)) > 0.58f) {
                            const vec2 wc{wx + 2.5f, wy + 3};
                            pic.shape(around(wc, vec2(3, 4)), [&](vec2 p) { return roundedBox(p, wc, vec2(2.2f, 3), 0.5f); },
                                      rgb(1.0f, 0.82f, 0.45f, 0.85f));
                        }
            x += w + 2 + hash(i, row * 10 + 7) * 8;
        }
    }
    drawRoad(pic, Road{horizon, [](float) { return 400.0f; }, 10, 900, rgb(0.08f, 0.08f, 0.11f), rgb(0.8f, 0.8f, 0.85f),
                       rgb(0.95f, 0.95f, 0.95f), false});
    // Light trails of traffic: red going away on the left, white coming on the right.
    for (int i = 0; i < 10; ++i) {
        const float side = i < 5 ? -1.0f : 1.0f;
        // Five lanes on each side, from 0.12 to 0.28. A trail starts lane * 40 pixels from the
        // middle and ends lane * 1500 from it, so the outermost spreads from about 11 to 420
        // pixels and stays on the road, whose half width ends at 450.
        const float lane = 0.12f + 0.16f * static_cast<float>(i % 5) / 4.0f;
        const vec2 from{400 + side * lane * 40, horizon + 4};
        // The end lies 40 pixels below the picture, so the trail's round cap is not seen.
        const vec2 to{400 + side * lane * 1500, kH + 40};
        const vec4 colour = side < 0 ? rgb(1.0f, 0.15f, 0.2f, 0.55f) : rgb(1.0f, 0.95f, 0.8f, 0.5f);
        pic.shape(around(std::vector<vec2>{from, to}, 8), [&](vec2 p) {
            const float t = std::clamp((p.y - horizon) / (kH - horizon), 0.0f, 1.0f);
            // The radius grows from 0.6 at the horizon to 3.6 at the bottom edge; the margin of 8
            // around the points leaves room for it.
            return segment(p, from, to, 0.6f + 3.0f * t);
        }, colour);
    }
    rearCar(pic, {400, 366}, 0.8f, rgb(0.10f, 0.35f, 0.85f));
    return pic.image();
}

engine::Image mountainPass() {
    Painter pic(kW, kH);
    const float horizon = 250.0f;
    pic.paint(pic.all(), [&](vec2 p) { return vertical(p, 0, horizon, rgb(0.30f, 0.58f, 0.92f), rgb(0.82f, 0.91f, 0.99f)); });
    for (int i = 0; i < 5; ++i) {
        const vec2 c{80 + static_cast<float>(i) * 165 + hash(i, 20) * 40, 50 + hash(i, 21) * 50};
        for (int k = 0; k < 4; ++k) {
            // Four puffs 26 pixels apart with a radius of at least 18 overlap, so they read as a
            // single cloud.
            const vec2 puff = c + vec2(static_cast<float>(k) * 26 - 40, hash(i, k) * 10);
            const float r = 18 + hash(i, k + 30) * 14;
            pic.shape(around(puff, vec2(r + 2, r + 2)), [&](vec2 p) { return circle(p, puff, r); },
                      [&](vec2 p) { return vertical(p, puff.y - r, puff.y + r, rgb(1, 1, 1), rgb(0.86f, 0.91f, 0.97f)); });
        }
    }
    // The skyline is two triangle waves with periods of 260 and 170 pixels plus a small ripple. As
    // y grows downwards, peaks stand where both waves are near zero. The results lie between 84
    // and 216.
    auto peaks = [](float x) {
        const float a = std::fabs(std::fmod(x + 60, 260) - 130) / 130;
        const float b = std::fabs(std::fmod(x + 10, 170) - 85) / 85;
        return 90 + 80 * a + 40 * b + 6 * std::sin(x / 9);
    };
    // The 80 stays above the curve's highest point, 84. The other ridge calls keep their second
    // number above their curve in the same way; check it when a curve is changed.
    ridge(pic, 80, peaks, [&](vec2 p) {
        // The snow line follows the skyline 18 to 38 pixels below it, so every summit gets a cap
        // however low it is.
        const float snowLine = peaks(p.x) + 28 + 10 * std::sin(p.x / 7);
        return p.y < snowLine ? rgb(0.96f, 0.97f, 1.0f) : vertical(p, 140, horizon, rgb(0.42f, 0.47f, 0.60f), rgb(0.34f, 0.40f, 0.52f));
    });
    ridge(pic, 180, [](float x) { return 238 - 26 * std::sin(x / 120 + 1) - 8 * std::sin(x / 33); }, rgb(0.30f, 0.58f, 0.30f));
    ridge(pic, 230, [](float x) { return 290 - 30 * std::sin(x / 150 + 3) - 10 * std::sin(x / 41); },
          [&](vec2 p) { return vertical(p, 260, kH, rgb(0.24f, 0.52f, 0.24f), rgb(0.12f, 0.34f, 0.14f)); });
    // Pines on both sides.
    for (int i = 0; i < 16; ++i) {
        const float side = i % 2 == 0 ? -1.0f : 1.0f;
        // The integer division gives both trees of a pair the same depth, from 0 for the first
        // pair to 0.875 for the last. The pairs are painted from far to near, so larger trees
        // cover the smaller ones behind them.
        const float depthT = static_cast<float>(i / 2) / 8.0f;
        const float size = 14 + depthT * 60;
        const vec2 base{400 + side * (150 + depthT * 260 + hash(i, 40) * 40), 275 + depthT * 170};
        const std::vector<vec2> tree{base + vec2(0, -size * 2.2f), base + vec2(size * 0.6f, 0), base + vec2(-size * 0.6f, 0)};
        pic.shape(around(tree), [&](vec2 p) { return polygon(p, tree); }, rgb(0.06f, 0.24f, 0.12f));
        pic.shape(around(base + vec2(0, size * 0.15f), vec2(size * 0.1f, size * 0.2f)),
                  [&](vec2 p) { return roundedBox(p, base + vec2(0, size * 0.15f), vec2(size * 0.08f, size * 0.18f), 0); },
                  rgb(0.25f, 0.15f, 0.08f));
    }
    // The road starts 20 pixels below the sky's horizon and is painted after the pines, so it
    // covers any part of them that reaches over it. Its centre moves from about 407 to 420 as the
    // bend fades with (1 - t).
    drawRoad(pic, Road{horizon + 20, [](float t) { return 360.0f + 120.0f * std::sin(t * 3.4f + 0.4f) * (1.0f - t) + 60.0f * t; }, 6,
                       520, rgb(0.30f, 0.30f, 0.33f), rgb(0.97f, 0.97f, 0.97f), rgb(0.98f, 0.98f, 0.98f), true});
    return pic.image();
}

// The garage the "Load" scene opens onto: a show room with spot lights on a car.
engine::Image showRoom() {
    Painter pic(kW, kH);
    const float floorY = 300.0f;
    pic.paint(pic.all(), [&](vec2 p) {
        if (p.y < floorY) return vertical(p, 0, floorY, rgb(0.05f, 0.06f, 0.10f), rgb(0.13f, 0.15f, 0.22f));
        return vertical(p, floorY, kH, rgb(0.12f, 0.13f, 0.18f), rgb(0.03f, 0.03f, 0.05f));
    });
    // Wall panels and floor tiles.
    pic.shape({0, 0, kW, static_cast<int>(floorY)}, [&](vec2 p) {
        const float local = std::fmod(p.x, 100.0f);
        // The distance to the nearest multiple of 100 less 0.8, which draws a seam 1.6 pixels wide
        // at each panel joint.
        return std::min(local, 100.0f - local) - 0.8f;
    }, rgb(0.0f, 0.0f, 0.0f, 0.35f));
    pic.shape({0, static_cast<int>(floorY), kW, kH}, [&](vec2 p) {
        // The added 40 puts the vanishing point 40 pixels above the floor's edge. The tile lines
        // are therefore already about 13 pixels apart where the floor begins, and 73 at the bottom
        // of the picture.
        const float u = (p.x - 400) / std::max(p.y - floorY + 40, 1.0f) * 3.0f;
        const float col = std::fmod(std::fabs(u), 1.0f);
        return std::min(col, 1.0f - col) * (p.y - floorY + 40) / 3.0f - 0.6f;
    }, [&](vec2 p) { return rgb(0.3f, 0.35f, 0.5f, 0.3f * std::clamp((p.y - floorY) / 120.0f, 0.0f, 1.0f)); });
    for (float x : {200.0f, 400.0f, 600.0f}) {
        // A beam widens from 28 to 300 pixels on its way down. Its alpha falls from 0.10 at the
        // lamp and would reach zero at y 420, so it is still just positive where the beam ends at
        // 400.
        const std::vector<vec2> cone{{x - 14, 0}, {x + 14, 0}, {x + 150, 400}, {x - 150, 400}};
        pic.shape(around(cone), [&](vec2 p) { return polygon(p, cone); },
                  [&](vec2 p) { return rgb(0.75f, 0.85f, 1.0f, 0.10f * (1.0f - p.y / 420.0f)); });
        const vec2 pool{x, 392};
        // The pool of light is an ellipse of 152 by 38 pixels around the foot of the beam, four
        // times as wide as high to look flat on the floor.
        pic.shape(around(pool, vec2(170, 40)), [&](vec2 p) { return glm::length((p - pool) / vec2(4.0f, 1.0f)) - 38; }, [&](vec2 p) {
            const float f = 1.0f - std::clamp(glm::length((p - pool) / vec2(4.0f, 1.0f)) / 38.0f, 0.0f, 1.0f);
            return rgb(0.7f, 0.8f, 1.0f, 0.25f * f);
        });
        pic.shape(around(vec2(x, 6), vec2(26, 10)), [&](vec2 p) { return roundedBox(p, {x, 6}, {22, 7}, 3); }, rgb(0.9f, 0.95f, 1.0f));
    }
    // A low sports car in profile.
    pic.shape(around(vec2(410, 392), vec2(220, 14)), [&](vec2 p) { return glm::length((p - vec2(410, 392)) / vec2(12.0f, 1.0f)) - 12; },
              rgb(0, 0, 0, 0.6f));
    // The outline in picture coordinates, point by point around the car; the glass, the crease and
    // the wheels below are placed to fit it and have to move with it.
    const std::vector<vec2> body{{214, 372}, {222, 344}, {300, 326}, {372, 290}, {468, 282}, {540, 300}, {604, 316}, {612, 346}, {604, 376}};
    pic.shape(around(body), [&](vec2 p) { return polygon(p, body); },
              [&](vec2 p) { return vertical(p, 282, 376, rgb(0.95f, 0.25f, 0.22f), rgb(0.45f, 0.03f, 0.05f)); });
    const std::vector<vec2> glass{{388, 296}, {464, 290}, {520, 310}, {372, 314}};
    pic.shape(around(glass), [&](vec2 p) { return polygon(p, glass); },
              [&](vec2 p) { return vertical(p, 290, 314, rgb(0.55f, 0.62f, 0.75f), rgb(0.08f, 0.09f, 0.13f)); });
    pic.shape(around(std::vector<vec2>{{230, 340}, {600, 328}}), [&](vec2 p) { return segment(p, {236, 342}, {596, 330}, 1.2f); },
              rgb(1.0f, 0.75f, 0.7f, 0.6f));
    for (float x : {292.0f, 530.0f}) {
        const vec2 c{x, 372};
        pic.shape(around(c, vec2(34, 34)), [&](vec2 p) { return circle(p, c, 32); }, rgb(0.03f, 0.03f, 0.04f));
        pic.shape(around(c, vec2(20, 20)), [&](vec2 p) { return circle(p, c, 18); },
                  [&](vec2 p) { return vertical(p, c.y - 18, c.y + 18, rgb(0.85f, 0.87f, 0.9f), rgb(0.35f, 0.37f, 0.4f)); });
        for (int k = 0; k < 5; ++k) {
            const float a = static_cast<float>(k) * 2.0f * kPi / 5.0f;
            // A spoke ends 15 + 2.2 pixels from the centre, inside the rim's 18. The hub is
            // painted after the spokes and covers the place where they meet.
            const vec2 tip = c + vec2(std::cos(a), std::sin(a)) * 15.0f;
            pic.shape(around(c, vec2(18, 18)), [&](vec2 p) { return segment(p, c, tip, 2.2f); }, rgb(0.2f, 0.2f, 0.24f));
        }
        pic.shape(around(c, vec2(6, 6)), [&](vec2 p) { return circle(p, c, 4); }, rgb(0.9f, 0.1f, 0.1f));
    }
    return pic.image();
}

// ---- frames, stars and icons (white, tinted by the layouts) --------------------------------

// The translucent frame of the information cards, nine-sliced by kCardCorner.
constexpr int kCardCorner = 14;
// The corner size passed here is also the border given for this picture in artList; the two must
// agree, or stretching would distort the rounded corners.
engine::Image card() {
    return ProceduralArt::nineSliceFrame(kCardCorner, 1.5f, rgb(0.05f, 0.07f, 0.13f, 0.86f), rgb(1, 1, 1, 0.22f)).image;
}

// Darkens the picture behind the title and the tip.
engine::Image shade(bool fromTop) {
    // Both ends have the same colour and differ in alpha, so the fade does not shift in hue. The
    // gradient runs down the 64 pixels and is the same across, so 4 pixels of width are enough.
    const vec4 dark = rgb(0.0f, 0.0f, 0.02f, 0.85f), clear = rgb(0.0f, 0.0f, 0.02f, 0.0f);
    return fromTop ? ProceduralArt::linearGradient(4, 64, dark, clear) : ProceduralArt::linearGradient(4, 64, clear, dark);
}

engine::Image starPicture() {
    Painter pic(128, 128);
    // The larger star is painted first, and the smaller one on top leaves its rim as an outline.
    const auto outline = star({64, 68}, 60, 26);
    const auto fill = star({64, 68}, 52, 22);
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, outline); }, rgb(0.45f, 0.42f, 0.38f));
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, fill); },
              [&](vec2 p) { return vertical(p, 16, 116, rgb(1.0f, 1.0f, 1.0f), rgb(0.78f, 0.74f, 0.70f)); });
    // Gloss on the upper half.
    pic.shape(pic.all(), [&](vec2 p) { return std::max(polygon(p, fill), p.y - 60.0f); }, rgb(1, 1, 1, 0.35f));
    return pic.image();
}

engine::Image lapsIcon() {
    Painter pic(64, 64);
    const vec2 c{32, 33};
    pic.shape(pic.all(), [&](vec2 p) {
        // A ring from radius 15 to 23: the distance to the circle of radius 19, taken without its
        // sign, less half the thickness.
        const float ring = std::fabs(circle(p, c, 19)) - 4.0f;
        const vec2 q = p - c;
        // The opening lies in the upper right quarter, leaving about 11 degrees to each axis.
        // There the distance is raised to at least 3, which is outside.
        const bool gap = q.x > 0 && q.y < 0 && q.x > -q.y * 0.2f && -q.y > q.x * 0.2f;
        return gap ? std::max(ring, 3.0f) : ring;
    }, rgb(1, 1, 1));
    // The arrow head is centred on y 14, where the ring's middle line passes its top, and points
    // right, so the arrow turns clockwise.
    const std::vector<vec2> head{{30, 3}, {44, 14}, {30, 25}};
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, head); }, rgb(1, 1, 1));
    return pic.image();
}

engine::Image opponentsIcon() {
    Painter pic(64, 64);
    pic.shape(pic.all(), [&](vec2 p) {
        // The skull and the jaw are joined by min, and the visor is then cut out. The visor
        // reaches x 58, past the skull's edge at 54, so the opening is not closed at the front.
        const float helmet = std::min(circle(p, {32, 30}, 22), roundedBox(p, {34, 46}, {22, 8}, 4));
        const float visor = roundedBox(p, {44, 30}, {14, 6}, 4);
        return std::max(helmet, -visor);
    }, rgb(1, 1, 1));
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {12, 24}, {30, 10}, 1.5f); }, rgb(1, 1, 1, 0.5f));
    return pic.image();
}

engine::Image checkPointIcon() {
    Painter pic(64, 64);
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {14, 8}, {14, 58}, 2.6f); }, rgb(1, 1, 1));
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {35, 21}, {19, 12}, 1.5f); }, [&](vec2 p) {
        // Squares of 8 pixels counted from the flag's top left corner at (16, 9), dark where the
        // sum of column and row is odd. They differ in alpha, not colour, so a tint applies to
        // both.
        const int cell = (static_cast<int>((p.x - 16) / 8) + static_cast<int>((p.y - 9) / 8)) % 2;
        return rgb(1, 1, 1, cell == 0 ? 1.0f : 0.35f);
    });
    return pic.image();
}

engine::Image clockIcon() {
    Painter pic(64, 64);
    const vec2 c{32, 34};
    // Rim, button and hands are separate white shapes; the hands start at the dial's centre c, so
    // they stay joined to it if it moves.
    pic.shape(pic.all(), [&](vec2 p) { return std::fabs(circle(p, c, 21)) - 3.2f; }, rgb(1, 1, 1));
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {32, 8}, {6, 3}, 1); }, rgb(1, 1, 1));
    pic.shape(pic.all(), [&](vec2 p) { return std::min(segment(p, c, {32, 20}, 2.4f), segment(p, c, {42, 40}, 2.4f)); }, rgb(1, 1, 1));
    return pic.image();
}

engine::Image tipIcon() {
    Painter pic(64, 64);
    pic.shape(pic.all(), [&](vec2 p) { return std::min(circle(p, {32, 26}, 17), roundedBox(p, {32, 42}, {8, 6}, 2)); }, rgb(1, 1, 1));
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {32, 52}, {7, 3}, 1.5f); }, rgb(1, 1, 1, 0.8f));
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {25, 22}, {29, 15}, 2.0f); }, rgb(0.2f, 0.2f, 0.2f, 0.5f));
    return pic.image();
}

// One registered picture: the name it is looked up by, the function that paints it, and the
// nine-slice border, empty for pictures that are not sliced. draw is a plain function pointer, so
// a lambda in the list must not capture anything.
struct Art {
    const char* name;
    engine::Image (*draw)();
    engine::RectOffset border;
};

// registerLoadingArt matches its painted textures to this list by index, so the list has to stay
// as it is once it has been built.
const std::vector<Art>& artList() {
    static const std::vector<Art> list{
        {"loading_picture_0", sunsetHighway, {}},
        {"loading_picture_1", desertRun, {}},
        {"loading_picture_2", nightCity, {}},
        {"loading_picture_3", mountainPass, {}},
        {"loading_show_room", showRoom, {}},
        {"loading_card", card, {kCardCorner, kCardCorner, kCardCorner, kCardCorner}},
        {"loading_shade_top", [] { return shade(true); }, {}},
        {"loading_shade_bottom", [] { return shade(false); }, {}},
        {"loading_star", starPicture, {}},
        {"loading_icon_laps", lapsIcon, {}},
        {"loading_icon_opponents", opponentsIcon, {}},
        {"loading_icon_check_point", checkPointIcon, {}},
        {"loading_icon_clock", clockIcon, {}},
        {"loading_icon_tip", tipIcon, {}},
    };
    return list;
}

// ---- the scenes --------------------------------------------------------------------------

// The screen's layout on a root object; a layout with errors still shows what it has.
template <class Controller>
void buildScreen(const char* scene) {
    // Registered before the layout is loaded, so that the names are known by the time it asks for
    // them.
    registerLoadingArt();
    engine::GameObject* object = engine::GameObject::create(scene);
    auto* root = object->addComponent<engine::UiRoot>();
    if (!root->load(scene)) engine::Log::error(std::string("Loading screen \"") + scene + "\": layout has errors");
    // The controller is bound after loading, as it works on the layout the root then holds. It is
    // bound even after a failed load, so bindControls must cope with controls that are absent. Any
    // Controller needs that method.
    object->addComponent<Controller>()->bindControls(root->layout());
}

} // namespace

// The first call paints every picture, which is the costly part; later calls go straight to the
// names.
void registerLoadingArt() {
    // Drawn once; kept for every later load of either scene.
    static std::vector<std::pair<std::shared_ptr<engine::Texture>, engine::RectOffset>> drawn;
    if (drawn.empty())
        for (const Art& art : artList()) drawn.emplace_back(engine::Texture::create(art.draw(), art.name), art.border);
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        const Art& art = artList()[i];
        // Each name is looked up on every call and added only if it is missing. A texture already
        // registered under the name is kept, and one that has since gone from the resources is put
        // back without being painted again.
        if (!engine::UiResources::texture(art.name)) engine::UiResources::addTexture(art.name, drawn[i].first, drawn[i].second);
    }
}

// Stores the builders and paints nothing yet. The same string serves as the scene's name, the root
// object's name and the layout to load, so renaming a scene means renaming its layout too.
void registerLoadingScenes() {
    engine::SceneManager::registerScene("Loading", [] { buildScreen<SceneLoader>("Loading"); });
    engine::SceneManager::registerScene("Load", [] { buildScreen<LevelLoader>("Load"); });
}

} // namespace vantorel
