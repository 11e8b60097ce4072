/*
 * Draws the menus' pictures in code and registers them with the UI resources under "menu_" names.
 * The drawing methods layer shapes from back to front and return a finished image, so the order of
 * the calls decides what covers what. A shape is a distance formula, negative inside: std::min
 * joins two shapes, std::max keeps their overlap, and subtracting a number makes a shape grow.
 * artList pairs the names with drawing methods and slice borders without drawing anything.
 * registerMenuArt runs that list on its first call, keeps the textures in a static list and
 * registers the ones the UI lacks.
 */
#include "scenes/menu_art.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.hpp"
#include "engine/ui/ui_atlas.hpp"
#include "engine/ui/ui_resources.hpp"
#include "scenes/loading_scenes.hpp"
#include "scenes/painter.hpp"
#include "scenes/procedural_art.hpp"

namespace vantorel {
namespace {

using glm::vec2;
using glm::vec4;
using namespace paint;

// The menus share the loading screens' palette: deep night blue, sunset violet and orange, gold.
const vec4 kGold = rgb(1.0f, 0.84f, 0.29f);

// ---- backdrop, strips, panels and buttons ----------------------------------------------------

engine::Image backdrop() {
    Painter pic(800, 480);
    pic.paint(pic.all(), [](vec2 p) {
        const vec4 top = rgb(0.10f, 0.04f, 0.22f), middle = rgb(0.05f, 0.06f, 0.16f), bottom = rgb(0.02f, 0.02f, 0.05f);
        // Both gradients use the middle colour at y 240, so the two halves meet without a seam.
        return p.y < 240 ? vertical(p, 0, 240, top, middle) : vertical(p, 240, 480, middle, bottom);
    });
    // A low sun behind the horizon and its glow.
    const vec2 sun{560, 330};
    // The box reaches 330 pixels out from the centre, a little more than the radius of 320, so it
    // does not cut the circle.
    pic.shape(around(sun, vec2(330, 330)), [&](vec2 p) { return circle(p, sun, 320); }, [&](vec2 p) {
        const float f = 1.0f - std::clamp(glm::length(p - sun) / 320.0f, 0.0f, 1.0f);
        // Cubing f makes the glow fall off fast: alpha is 0.28 at the centre, 0.28 * 0.125 = 0.035
        // halfway out and 0 at the rim, so the circle shows no edge.
        return rgb(0.98f, 0.40f, 0.32f, 0.28f * f * f);
    });
    // Speed streaks across the screen.
    for (int i = 0; i < 26; ++i) {
        // The second argument of hash picks a separate value for each property of streak i. The
        // pixel callbacks below call hash again, so a streak has one width and one tint only as
        // long as equal arguments give equal results.
        const float y = 40 + hash(i, 1) * 400, x = hash(i, 2) * 800, len = 80 + hash(i, 3) * 220;
        // y runs down, so subtracting makes the streak climb to the right by 18 pixels in 100.
        const vec2 a{x, y}, b{x + len, y - len * 0.18f};
        pic.shape(around(std::vector<vec2>{a, b}, 4), [&](vec2 p) { return segment(p, a, b, 0.6f + hash(i, 4) * 1.2f); },
                  [&](vec2 p) {
                      // Projects the pixel onto the streak: t is 0 at a and 1 at b, and alpha
                      // grows with it from 0.10 to 0.35. The length is added to a base of 80,
                      // which keeps the divisor away from zero.
                      const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                      return rgb(1.0f, 0.55f + 0.3f * hash(i, 5), 0.75f, 0.10f + 0.25f * t);
                  });
    }
    // A glowing grid on the ground, as on the sunset loading picture.
    const float horizon = 360.0f;
    // The box is given as left, top, right, bottom, so nothing is drawn above the horizon.
    pic.shape({0, static_cast<int>(horizon), 800, 480}, [&](vec2 p) {
        const float t = (p.y - horizon) / (480 - horizon);
        // The square root packs the rows towards the horizon. Lines fall where sqrt(t) * 5 is
        // whole, at t = 0, 0.04, 0.16, 0.36, 0.64 and 1, which is y = 360, 364.8, 379.2, 403.2,
        // 436.8 and 480.
        const float row = std::fmod(std::sqrt(t) * 5.0f, 1.0f);
        // Turns the row fraction back into pixels by the slope of the square root, so lines keep
        // about the same thickness near and far. At t = 0.36 one whole row counts as 24 * 2 * 0.6
        // = 28.8 pixels. The floor of 1e-3 stops that factor from reaching zero at the horizon,
        // and 0.6 is half the line width.
        const float dRow = std::min(row, 1.0f - row) * (480 - horizon) / 5.0f * 2.0f * std::sqrt(std::max(t, 1e-3f)) - 0.6f;
        // u is constant along a ray from (400, 360), which makes the columns meet at one vanishing
        // point. The minimum of 1 avoids dividing by zero on the horizon itself.
        const float u = (p.x - 400) / std::max(p.y - horizon, 1.0f);
        // fabs is needed because fmod keeps the sign of its input: left of the centre, a negative
        // col would count as inside a line and fill the whole area.
        const float col = std::fmod(std::fabs(u) * 1.5f, 1.0f);
        // Scales back to horizontal pixels. On the bottom edge, 120 below the horizon,
        // neighbouring columns are 120 / 1.5 = 80 pixels apart.
        const float dCol = std::min(col, 1.0f - col) / 1.5f * (p.y - horizon) - 0.6f;
        return std::min(dRow, dCol);
    }, [&](vec2 p) { return rgb(1.0f, 0.25f, 0.75f, 0.35f * std::clamp((p.y - horizon) / 60.0f, 0.0f, 1.0f)); });
    return pic.image();
}

// All columns are alike, so 8 pixels of width are enough for a strip that is stretched sideways.
engine::Image headerStrip() {
    Painter pic(8, 56);
    pic.paint(pic.all(), [](vec2 p) { return vertical(p, 0, 56, rgb(0.09f, 0.10f, 0.20f, 0.96f), rgb(0.03f, 0.04f, 0.09f, 0.96f)); });
    // The last two rows carry the gold line. The product works component by component, so it
    // lowers alpha and leaves the colour as it is.
    pic.paint({0, 54, 8, 56}, [](vec2) { return kGold * vec4(1, 1, 1, 0.8f); });
    return pic.image();
}

// The translucent card of the loading screens, for the menus' panels.
constexpr int kPanelCorner = 14;
// kPanelCorner is also the slice border that artList gives this picture; the two must stay equal
// or the round corners would be stretched.
engine::Image panel() {
    return ProceduralArt::nineSliceFrame(kPanelCorner, 1.5f, rgb(0.05f, 0.07f, 0.13f, 0.88f), rgb(1, 1, 1, 0.22f)).image;
}

// The same card without its see-through: a dialog over a screen must not show that screen's text.
engine::Image dialogPanel() {
    return ProceduralArt::nineSliceFrame(kPanelCorner, 1.5f, rgb(0.07f, 0.09f, 0.16f), rgb(0.55f, 0.6f, 0.75f)).image;
}

// A rounded button with a vertical sheen, nine-sliced by kButtonCorner.
constexpr int kButtonCorner = 12;
// Stacks three rounded boxes: the rim, the face inset by 2 pixels, and a highlight inset by 3.
// Each corner radius shrinks by the same amount as its inset (11, 9, 8), which keeps the rim
// evenly wide around the corners.
engine::Image button(vec4 top, vec4 bottom, vec4 rim) {
    // Two corners of 12 and a stretchable middle of 8 make 32 pixels.
    const int side = kButtonCorner * 2 + 8;
    Painter pic(side, side);
    // The box stops 1 pixel short of the image edge. With the radius of 11 the curve ends at pixel
    // 12, exactly on the slice line.
    const vec2 c{side / 2.0f, side / 2.0f}, half{side / 2.0f - 1.0f, side / 2.0f - 1.0f};
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, half, kButtonCorner - 1.0f); }, rim);
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, half - 2.0f, kButtonCorner - 3.0f); },
              [&](vec2 p) { return vertical(p, 2, side - 2, top, bottom); });
    // The max cuts the highlight off below y = 32 * 0.45 = 14.4, leaving it on the upper part of
    // the face.
    pic.shape(pic.all(), [&](vec2 p) { return std::max(roundedBox(p, c, half - 3.0f, kButtonCorner - 4.0f), p.y - side * 0.45f); },
              rgb(1, 1, 1, 0.18f));
    return pic.image();
}

// A flat white plate that layouts tint (shades, badges behind text).
engine::Image plate() { return ProceduralArt::nineSliceFrame(6, 0.0f, rgb(1, 1, 1), rgb(1, 1, 1)).image; }

// ---- header icons ----------------------------------------------------------------------------

engine::Image starIcon(vec4 fill, vec4 rim) {
    // rim fills the larger star, and the smaller one over it leaves a border in that colour. The
    // corner points are computed once here, not again for each pixel.
    Painter pic(64, 64);
    const auto outer = star({32, 34}, 30, 13), inner = star({32, 34}, 25, 10.5f);
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, outer); }, rim);
    // Multiplying a colour by 0.75 scales its alpha too, so 0.25 of pure alpha is added back.
    // Opaque gold (1, 0.84, 0.29, 1) becomes (0.75, 0.63, 0.22, 1): darker but still opaque. The
    // other pictures darken their colours in the same way.
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, inner); }, [&](vec2 p) { return vertical(p, 8, 58, fill, fill * 0.75f + rgb(0, 0, 0, 0.25f)); });
    pic.shape(pic.all(), [&](vec2 p) { return std::max(polygon(p, inner), p.y - 30.0f); }, rgb(1, 1, 1, 0.3f));
    return pic.image();
}

// Layers a dark edge, a bright face, an engraved ring and the stamp, from the bottom up.
engine::Image coinIcon() {
    Painter pic(64, 64);
    const vec2 c{32, 32};
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 29); }, rgb(0.72f, 0.48f, 0.06f));
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 25); }, [&](vec2 p) { return vertical(p, 7, 57, rgb(1.0f, 0.92f, 0.45f), rgb(0.95f, 0.66f, 0.12f)); });
    // The absolute value of a circle's distance turns the disc into a ring: here from radius 17.8
    // to 20.2.
    pic.shape(pic.all(), [&](vec2 p) { return std::fabs(circle(p, c, 19)) - 1.2f; }, rgb(0.80f, 0.55f, 0.08f, 0.8f));
    // A "V" stamped in the middle.
    pic.shape(pic.all(), [&](vec2 p) { return std::min(segment(p, {23, 21}, {32, 43}, 3.2f), segment(p, {41, 21}, {32, 43}, 3.2f)); },
              rgb(0.78f, 0.50f, 0.05f));
    return pic.image();
}

// The dark outline goes first and the two lighter facets over it. At y 22 the crown spans x 18 to
// 46 and the gem 14 to 50, so dark slivers stay visible at both sides as side facets.
engine::Image cashIcon() {
    Painter pic(64, 64);
    const std::vector<vec2> gem{{14, 22}, {24, 10}, {40, 10}, {50, 22}, {32, 56}};
    const std::vector<vec2> table{{14, 22}, {50, 22}, {32, 56}};
    pic.shape(around(gem), [&](vec2 p) { return polygon(p, gem); }, rgb(0.10f, 0.55f, 0.35f));
    pic.shape(around(table), [&](vec2 p) { return polygon(p, table); }, [&](vec2 p) { return vertical(p, 22, 56, rgb(0.35f, 0.95f, 0.60f), rgb(0.05f, 0.50f, 0.30f)); });
    const std::vector<vec2> crown{{24, 10}, {40, 10}, {46, 22}, {18, 22}};
    pic.shape(around(crown), [&](vec2 p) { return polygon(p, crown); }, rgb(0.70f, 1.0f, 0.82f));
    return pic.image();
}

engine::Image avatarIcon() {
    Painter pic(64, 64);
    const vec2 c{32, 32};
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 30); }, rgb(0.85f, 0.86f, 0.92f));
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 27); }, [&](vec2 p) { return vertical(p, 5, 59, rgb(0.30f, 0.42f, 0.75f), rgb(0.12f, 0.16f, 0.36f)); });
    // A helmet with its visor.
    pic.shape(pic.all(), [&](vec2 p) { return std::max(std::min(circle(p, {32, 30}, 15), roundedBox(p, {32, 40}, {15, 6}, 3)), -circle(p, c, 27) - 100.0f); },
              rgb(0.95f, 0.95f, 0.97f));
    // Box sizes are half sizes, so the visor covers x 28 to 48. It ends one pixel past the
    // helmet's edge at 47, which makes the head look to the right.
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {38, 30}, {10, 4.5f}, 3); }, rgb(0.12f, 0.14f, 0.22f));
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {18, 24}, {30, 16}, 1.2f); }, rgb(0.85f, 0.15f, 0.2f));
    return pic.image();
}


// ---- the world map and its pin ----------------------------------------------------------------

// The career's world map in its own units (1360 x 600, y down): the Americas on the left,
// Africa in the middle and Asia on the right, where the level pins fall.
constexpr int kMapW = 1360, kMapH = 600;

engine::Image worldMap() {
    Painter pic(kMapW, kMapH);
    pic.paint(pic.all(), [](vec2 p) {
        // wave is added to the top colour alone, so the ripple is strongest at the upper edge and
        // fades out towards the bottom.
        const float wave = 0.02f * std::sin(p.x / 37.0f + p.y / 23.0f);
        return vertical(p, 0, kMapH, rgb(0.06f, 0.20f + wave, 0.38f), rgb(0.03f, 0.10f, 0.24f));
    });
    // Latitude and longitude lines.
    pic.shape(pic.all(), [](vec2 p) {
        // Distance to the nearest grid line on either axis. The spacings divide the map evenly:
        // 1360 / 85 = 16 columns and 600 / 75 = 8 rows.
        const float gx = std::fmod(p.x, 85.0f), gy = std::fmod(p.y, 75.0f);
        return std::min(std::min(gx, 85.0f - gx), std::min(gy, 75.0f - gy)) - 0.5f;
    }, rgb(0.55f, 0.75f, 1.0f, 0.10f));
    struct Land { std::vector<vec2> outline; vec4 colour; };
    const vec4 green = rgb(0.30f, 0.58f, 0.32f), sand = rgb(0.86f, 0.72f, 0.45f), olive = rgb(0.50f, 0.60f, 0.30f);
    // Outlines are in map pixels. Lands are painted in list order, so where two overlap the later
    // one is on top; moving an entry can change a border.
    const std::vector<Land> lands{
        // North America, USA's pin near its west.
        {{{10, 30}, {120, 10}, {260, 20}, {330, 60}, {300, 120}, {240, 150}, {200, 200}, {150, 215}, {110, 190}, {60, 150}, {20, 110}}, green},
        // Central and South America, Brazil's pin on its east.
        {{{190, 215}, {240, 240}, {300, 280}, {350, 330}, {330, 420}, {280, 500}, {240, 560}, {215, 520}, {200, 430}, {180, 330}, {170, 260}}, olive},
        // Europe.
        {{{560, 40}, {650, 20}, {740, 40}, {720, 90}, {650, 110}, {590, 100}}, green},
        // Africa, Egypt's pin at its north-east.
        {{{560, 120}, {690, 110}, {720, 160}, {760, 220}, {720, 330}, {680, 420}, {640, 450}, {610, 380}, {580, 290}, {540, 200}}, sand},
        // Arabia and India.
        {{{720, 120}, {800, 130}, {850, 170}, {900, 170}, {960, 190}, {950, 250}, {920, 300}, {890, 250}, {840, 220}, {760, 200}}, sand},
        // The rest of Asia, China on top of it.
        {{{740, 40}, {900, 10}, {1100, 20}, {1250, 50}, {1300, 110}, {1200, 140}, {1120, 160}, {1080, 180}, {1020, 170}, {960, 150}, {880, 120}, {780, 100}}, green},
        // Indochina, Thailand's and Viet Nam's pins.
        {{{1020, 170}, {1090, 175}, {1100, 230}, {1080, 280}, {1050, 300}, {1040, 250}, {1015, 210}}, olive},
        // The Philippines.
        {{{1140, 190}, {1165, 200}, {1160, 250}, {1140, 245}}, olive},
        // Islands to the south.
        {{{1060, 320}, {1180, 330}, {1220, 350}, {1100, 360}}, olive},
        {{{1150, 420}, {1280, 410}, {1320, 470}, {1230, 510}, {1160, 490}}, sand},
    };
    for (const Land& land : lands) {
        // The margin of 8 leaves room for the coast, which reaches 4 pixels beyond the outline.
        const Box box = around(land.outline, 8);
        // A lighter coast under the land.
        pic.shape(box, [&](vec2 p) { return polygon(p, land.outline) - 4.0f; }, rgb(0.60f, 0.85f, 0.95f, 0.35f));
        // The fill comes after the coast and covers its inner part, so that what remains is a band
        // along the shore.
        pic.shape(box, [&](vec2 p) { return polygon(p, land.outline); }, [&](vec2 p) {
            // A product of two sines stays within -1 and 1, so n stays within 0.035 of zero. Added
            // equally to red, green and blue, it changes the brightness of the land and leaves
            // alpha alone.
            const float n = 0.035f * std::sin(p.x / 29.0f + std::sin(p.y / 41.0f) * 2.0f) * std::sin(p.y / 23.0f);
            return land.colour + rgb(n, n, n, 0.0f);
        });
    }
    return pic.image();
}

// A disc joined to a triangle, drawn twice: dark, then smaller and brighter for a rim. The tip is
// at (20, 47), the bottom middle of the picture, so that is the point to align with a place on the
// map.
engine::Image mapPin() {
    Painter pic(40, 48);
    pic.shape(pic.all(), [](vec2 p) { return std::min(circle(p, {20, 17}, 15), polygon(p, {{8, 24}, {32, 24}, {20, 47}})); }, rgb(0.55f, 0.05f, 0.08f));
    pic.shape(pic.all(), [](vec2 p) { return std::min(circle(p, {20, 17}, 13), polygon(p, {{10, 23}, {30, 23}, {20, 43}})); },
              [](vec2 p) { return vertical(p, 4, 44, rgb(1.0f, 0.35f, 0.30f), rgb(0.80f, 0.08f, 0.12f)); });
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {20, 17}, 5.5f); }, rgb(1, 1, 1));
    return pic.image();
}

// ---- badges, previews and pictures --------------------------------------------------------------

const vec4 kSeasonColours[8] = {rgb(0.20f, 0.65f, 0.30f), rgb(0.15f, 0.55f, 0.85f), rgb(0.60f, 0.35f, 0.85f), rgb(0.90f, 0.55f, 0.10f),
                                rgb(0.85f, 0.20f, 0.25f), rgb(0.10f, 0.70f, 0.70f), rgb(0.75f, 0.75f, 0.80f), rgb(0.95f, 0.78f, 0.20f)};

// season counts from 1 to 8 and is not checked; 0 or 9 would read outside the colour table.
// artList names the pictures from 0, so "menu_season_0" reads "SEASON 1".
engine::Image seasonBadge(int season) {
    engine::Image img = ProceduralArt::roundedFrame(200, 44, 12.0f, 2.0f, kSeasonColours[season - 1] * vec4(0.55f, 0.55f, 0.55f, 1.0f),
                                                    kSeasonColours[season - 1]);
    engine::TextSettings text;
    text.size = 22;
    text.style = engine::FontStyle::Bold;
    text.anchor = engine::TextAnchor::MiddleCenter;
    ProceduralArt::drawText(img, {0, 0, 200, 44}, "SEASON " + std::to_string(season), text, rgb(1, 1, 1));
    return img;
}

// One small scenic picture per country, in the loading pictures' manner.
engine::Image mapPreview(int map) {
    constexpr int w = 240, h = 140;
    Painter pic(w, h);
    struct Sky { vec4 top, bottom, ground, far; };
    // Rows are in the order of the cases in the switch below. Another country needs a row here, a
    // case there and a higher limit in artList's loop.
    const Sky skies[8] = {
        {rgb(0.25f, 0.52f, 0.88f), rgb(0.99f, 0.86f, 0.62f), rgb(0.93f, 0.76f, 0.48f), rgb(0.80f, 0.60f, 0.38f)},  // Egypt
        {rgb(0.95f, 0.55f, 0.30f), rgb(1.0f, 0.85f, 0.55f), rgb(0.55f, 0.45f, 0.25f), rgb(0.65f, 0.35f, 0.30f)},   // India
        {rgb(0.20f, 0.60f, 0.95f), rgb(0.75f, 0.92f, 1.0f), rgb(0.20f, 0.55f, 0.25f), rgb(0.15f, 0.40f, 0.25f)},   // Brazil
        {rgb(0.55f, 0.60f, 0.70f), rgb(0.85f, 0.85f, 0.85f), rgb(0.35f, 0.45f, 0.30f), rgb(0.45f, 0.50f, 0.45f)},  // China
        {rgb(0.40f, 0.70f, 0.90f), rgb(0.90f, 0.95f, 0.85f), rgb(0.45f, 0.70f, 0.25f), rgb(0.25f, 0.45f, 0.35f)},  // Viet Nam
        {rgb(0.10f, 0.55f, 0.95f), rgb(0.70f, 0.95f, 1.0f), rgb(0.95f, 0.88f, 0.65f), rgb(0.10f, 0.55f, 0.70f)},   // Philippines
        {rgb(0.85f, 0.45f, 0.55f), rgb(1.0f, 0.80f, 0.55f), rgb(0.30f, 0.45f, 0.20f), rgb(0.55f, 0.30f, 0.35f)},   // Thailand
        {rgb(0.05f, 0.05f, 0.20f), rgb(0.30f, 0.15f, 0.45f), rgb(0.10f, 0.10f, 0.14f), rgb(0.12f, 0.12f, 0.25f)},  // USA at night
    };
    const Sky& sky = skies[map];
    const float horizon = 92.0f;
    pic.paint(pic.all(), [&](vec2 p) { return p.y < horizon ? vertical(p, 0, horizon, sky.top, sky.bottom) : vertical(p, horizon, h, sky.ground, sky.ground * 0.7f + rgb(0, 0, 0, 0.3f)); });
    // map shifts the phase of both sines, so one formula gives the countries different skylines.
    // The line stays between y 69 and 95.
    ridge(pic, 50, [&](float x) { return horizon - 10 - 8 * std::sin(x / 23 + map) - 5 * std::sin(x / 9 + 2 * map); }, sky.far);
    switch (map) {
    case 0: // pyramids
        // The second pyramid is painted over the first; they overlap from x 95 to 135.
        for (const vec2 apex : {vec2{80, 38}, vec2{150, 56}}) {
            const std::vector<vec2> py{{apex.x - 55, horizon}, apex, {apex.x + 55, horizon}};
            // A vertical split below the apex makes a shaded left face and a sunlit right one.
            pic.shape(around(py), [&](vec2 p) { return polygon(p, py); }, [&](vec2 p) { return p.x < apex.x ? rgb(0.78f, 0.56f, 0.33f) : rgb(0.96f, 0.78f, 0.50f); });
        }
        break;
    case 1: { // a domed palace
        // The hall is 12 pixels to either side of y 80, so it ends at 92 and stands on the
        // horizon, as do the two towers.
        pic.shape(pic.all(), [&](vec2 p) { return std::min(circle(p, {120, 58}, 22), roundedBox(p, {120, 80}, {44, 12}, 1)); }, rgb(0.98f, 0.96f, 0.92f));
        for (float x : {70.0f, 170.0f}) pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {x, 66}, {3, 26}, 1); }, rgb(0.95f, 0.93f, 0.90f));
        break;
    }
    case 2: // a statue on a green hill
        // The hill's top is at y 140 - 75 = 65. The statue's post, painted later, reaches down to
        // 66 and so stands on it without a gap.
        pic.shape(pic.all(), [&](vec2 p) { return circle(p, {130, 140}, 75); }, rgb(0.12f, 0.40f, 0.18f));
        pic.shape(pic.all(), [&](vec2 p) { return std::min(roundedBox(p, {130, 52}, {3, 14}, 1), roundedBox(p, {130, 46}, {16, 2.5f}, 1)); }, rgb(0.92f, 0.92f, 0.88f));
        break;
    case 3: // the wall along the ridge
        pic.shape(pic.all(), [&](vec2 p) {
            const float top = 70 + 8 * std::sin(p.x / 30);
            const float crenel = std::fmod(p.x, 10.0f) < 5.0f ? 4.0f : 0.0f;
            return std::max(top - crenel - p.y, p.y - top - 10);
        }, rgb(0.62f, 0.55f, 0.45f));
        break;
    case 4: // rice terraces
        // i moves each terrace down by 10 pixels and also shifts its wave, so the lines are not
        // copies of one another.
        for (int i = 0; i < 4; ++i)
            pic.shape(pic.all(), [&](vec2 p) { return std::fabs(p.y - (100 + i * 10 + 3 * std::sin(p.x / 20 + i))) - 1.0f; }, rgb(0.75f, 0.90f, 0.45f, 0.8f));
        break;
    case 5: // sea, beach and a palm
        // The sea covers the foot of the distant ridge and the start of the ground, so the beach
        // begins at y 100 here instead of at the horizon.
        pic.paint({0, 80, w, 100}, [](vec2 p) { return vertical(p, 80, 100, rgb(0.10f, 0.55f, 0.75f), rgb(0.20f, 0.75f, 0.85f)); });
        pic.shape(pic.all(), [&](vec2 p) { return segment(p, {180, 130}, {195, 60}, 3); }, rgb(0.45f, 0.30f, 0.15f));
        // Adding 0.9 to the sine makes the leaves droop. For -2.6 the offset is (-0.86, -0.52 +
        // 0.9) * 30, about (-26, 12), so that leaf hangs to the left; for -1.2 it is about (11,
        // -1), nearly level.
        for (float a : {-2.6f, -2.0f, -1.2f, -0.5f})
            pic.shape(pic.all(), [&](vec2 p) { return segment(p, {195, 60}, vec2{195, 60} + vec2(std::cos(a), std::sin(a) + 0.9f) * 30.0f, 3); }, rgb(0.15f, 0.55f, 0.20f));
        break;
    case 6: { // a temple spire
        // The spire's foot at y 90 disappears behind the base, which is painted next and covers y
        // 80 to 92.
        const std::vector<vec2> spire{{100, 90}, {120, 20}, {140, 90}};
        pic.shape(around(spire), [&](vec2 p) { return polygon(p, spire); }, rgb(0.95f, 0.75f, 0.25f));
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {120, 86}, {40, 6}, 1); }, rgb(0.75f, 0.25f, 0.20f));
        break;
    }
    case 7: // towers with lit windows
        for (int i = 0; i < 9; ++i) {
            // A step of 26 with towers 22 wide leaves gaps of 4, and the ninth tower ends at x 218
            // + 22 = 240, the picture's edge.
            const float x = 10 + i * 26.0f, top = 30 + hash(i, 7) * 45;
            pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {x + 11, (top + horizon) / 2}, {11, (horizon - top) / 2}, 1); }, rgb(0.06f, 0.06f, 0.14f));
            // Walks a grid of windows, three to a row at x + 3, x + 9 and x + 15. The hash of the
            // position decides which are lit; dark windows are not drawn at all.
            for (float wy = top + 5; wy < horizon - 4; wy += 7)
                for (float wx = x + 3; wx < x + 20; wx += 6)
                    if (hash(static_cast<int>(wx), static_cast<int>(wy)) > 0.5f)
                        pic.shape(around(vec2{wx, wy}, vec2{2, 2}), [&](vec2 p) { return roundedBox(p, {wx + 1, wy + 1.5f}, {1, 1.5f}, 0.3f); }, rgb(1.0f, 0.82f, 0.45f));
        }
        break;
    }
    // A road to the horizon.
    const std::vector<vec2> road{{112, horizon}, {128, horizon}, {200, h}, {40, h}};
    // Painted after the scenery, so the road covers whatever the country's case drew in its way.
    pic.shape(around(road), [&](vec2 p) { return polygon(p, road); }, rgb(0.16f, 0.16f, 0.19f));
    // The centre line widens with nearness: its half width is 0.6 at the horizon and 0.6 + 48 *
    // 0.03 = 2.04 at the bottom edge. The second term cuts it into dashes, 6 pixels on and 6 off.
    pic.shape(around(road), [&](vec2 p) { return std::max(std::fabs(p.x - 120) - 0.6f - (p.y - horizon) * 0.03f, std::fmod(p.y, 12.0f) < 6.0f ? -1.0f : 1.0f); },
              rgb(1.0f, 0.9f, 0.5f));
    return pic.image();
}

// A mode plate: the loading screens' line icon on a coloured disc.
engine::Image modeIcon(int mode) {
    // mode must be 0 to 3. The switch has a default, but this table is indexed without a check.
    const vec4 colours[4] = {rgb(0.90f, 0.45f, 0.10f), rgb(0.15f, 0.55f, 0.90f), rgb(0.20f, 0.65f, 0.30f), rgb(0.80f, 0.15f, 0.25f)};
    Painter pic(120, 120);
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {60, 60}, 56); }, rgb(1, 1, 1, 0.9f));
    // With a radius of 51 over the white disc's 56, a white ring 5 pixels wide remains.
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {60, 60}, 51); }, [&](vec2 p) { return vertical(p, 9, 111, colours[mode] + rgb(0.15f, 0.15f, 0.15f, 0), colours[mode] * 0.7f + rgb(0, 0, 0, 0.3f)); });
    const vec4 white = rgb(1, 1, 1);
    switch (mode) {
    case 0: // laps: a loop with an arrow head
        // The ring's centre line passes y 62 - 26 = 36 at the top, the height of the arrow's
        // point, so the head sits on the loop.
        pic.shape(pic.all(), [](vec2 p) { return std::fabs(circle(p, {60, 62}, 26)) - 5.0f; }, white);
        pic.shape(pic.all(), [](vec2 p) { return polygon(p, {{56, 22}, {76, 36}, {56, 50}}); }, white);
        break;
    case 1: // time: a stopwatch
        pic.shape(pic.all(), [](vec2 p) { return std::fabs(circle(p, {60, 64}, 28)) - 4.0f; }, white);
        // The two hands start at the dial's centre. The button above ends at y 32, where the outer
        // edge of the ring begins.
        pic.shape(pic.all(), [](vec2 p) { return std::min(std::min(segment(p, {60, 64}, {60, 44}, 3.5f), segment(p, {60, 64}, {74, 72}, 3.5f)), roundedBox(p, {60, 28}, {8, 4}, 1)); }, white);
        break;
    case 2: // check point: a chequered flag
        pic.shape(pic.all(), [](vec2 p) { return segment(p, {38, 28}, {38, 96}, 3.5f); }, white);
        pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {64, 46}, {24, 16}, 2); }, [](vec2 p) {
            // Counts 8-pixel cells from the flag's own corner at (40, 30) and takes the parity of
            // column plus row. Pixel (50, 40) gives 1 + 1 = 2, a solid cell; (50, 34) gives 1 + 0
            // = 1, a faint one.
            const int cell = (static_cast<int>((p.x - 40) / 8) + static_cast<int>((p.y - 30) / 8)) % 2;
            return rgb(1, 1, 1, cell == 0 ? 1.0f : 0.3f);
        });
        break;
    default: // elimination: a crossed-out car
        pic.shape(pic.all(), [](vec2 p) { return std::min(roundedBox(p, {60, 66}, {30, 11}, 5), roundedBox(p, {58, 52}, {16, 9}, 5)); }, white);
        // The cross is dark and comes last, so it stands out against the white car.
        pic.shape(pic.all(), [](vec2 p) { return std::min(segment(p, {32, 32}, {88, 92}, 4), segment(p, {88, 32}, {32, 92}, 4)); }, rgb(0.2f, 0.02f, 0.05f));
        break;
    }
    return pic.image();
}

engine::Image weather(bool rain) {
    Painter pic(96, 96);
    if (!rain) {
        // A soft glow that fades to nothing at radius 40, the same distance at which the rays end.
        pic.shape(pic.all(), [](vec2 p) { return circle(p, {48, 48}, 40); }, [](vec2 p) {
            const float f = 1.0f - std::clamp(glm::length(p - vec2{48, 48}) / 40.0f, 0.0f, 1.0f);
            return rgb(1.0f, 0.85f, 0.3f, 0.5f * f);
        });
        for (int i = 0; i < 8; ++i) {
            // Eighths of a full turn. The rays start 28 from the centre, outside the disc's radius
            // of 21, so a gap separates them from the sun.
            const float a = i * kPi / 4.0f;
            const vec2 d{std::cos(a), std::sin(a)};
            pic.shape(pic.all(), [&](vec2 p) { return segment(p, vec2{48, 48} + d * 28.0f, vec2{48, 48} + d * 40.0f, 3); }, rgb(1.0f, 0.80f, 0.25f));
        }
        pic.shape(pic.all(), [](vec2 p) { return circle(p, {48, 48}, 21); }, [](vec2 p) { return vertical(p, 27, 69, rgb(1.0f, 0.95f, 0.55f), rgb(1.0f, 0.70f, 0.15f)); });
        return pic.image();
    }
    // Rain is painted before the cloud, whose lower edge at y 62 hides the rounded tops of the
    // drops. The drops lean 6 pixels to the left on their way down.
    for (int i = 0; i < 5; ++i) {
        const vec2 top{26 + i * 11.0f, 62}, bottom{20 + i * 11.0f, 86};
        pic.shape(pic.all(), [&](vec2 p) { return segment(p, top, bottom, 2); }, rgb(0.45f, 0.70f, 1.0f));
    }
    pic.shape(pic.all(), [](vec2 p) { return std::min(std::min(circle(p, {34, 46}, 16), circle(p, {56, 38}, 21)), roundedBox(p, {48, 52}, {32, 10}, 10)); },
              [](vec2 p) { return vertical(p, 17, 62, rgb(0.85f, 0.88f, 0.95f), rgb(0.50f, 0.55f, 0.65f)); });
    return pic.image();
}

// A rank badge: a shield with one more chevron or star per title.
engine::Image titleBadge(int title) {
    Painter pic(96, 96);
    // Titles 0 to 2 are bronze, 3 to 5 silver and 6 upwards gold.
    const vec4 metal = title < 3 ? rgb(0.80f, 0.55f, 0.35f) : title < 6 ? rgb(0.80f, 0.82f, 0.88f) : rgb(1.0f, 0.82f, 0.30f);
    const std::vector<vec2> shield{{14, 10}, {82, 10}, {82, 50}, {48, 90}, {14, 50}};
    pic.shape(around(shield), [&](vec2 p) { return polygon(p, shield); }, metal * 0.6f + rgb(0, 0, 0, 0.4f));
    const std::vector<vec2> inner{{19, 15}, {77, 15}, {77, 48}, {48, 83}, {19, 48}};
    pic.shape(around(inner), [&](vec2 p) { return polygon(p, inner); }, [&](vec2 p) { return vertical(p, 15, 83, rgb(0.15f, 0.20f, 0.45f), rgb(0.05f, 0.07f, 0.18f)); });
    // The count starts again at 1 with title 5 and is held at 4. Rows are 11 apart, so a fifth
    // would start at y 74 and reach 83, the very tip of the inner shield.
    const int chevrons = std::min(title % 5 + 1, 4);
    for (int i = 0; i < chevrons; ++i) {
        const float y = 30 + i * 11.0f;
        pic.shape(pic.all(), [&](vec2 p) { return std::min(segment(p, {30, y}, {48, y + 9}, 2.8f), segment(p, {66, y}, {48, y + 9}, 2.8f)); }, metal);
    }
    // The star marks the second run of chevrons: titles 0 and 5 both have one chevron, but the
    // latter also has a star.
    if (title >= 5) {
        const auto s = star({48, 22}, 8, 3.5f);
        pic.shape(around(s), [&](vec2 p) { return polygon(p, s); }, rgb(1.0f, 0.95f, 0.6f));
    }
    return pic.image();
}

// A car in profile for the offer teaser; shapes and colours by the offered model.
engine::Image offerCar(int index) {
    const vec4 colours[10] = {rgb(0.10f, 0.25f, 0.75f), rgb(0.85f, 0.85f, 0.88f), rgb(0.25f, 0.25f, 0.28f), rgb(0.95f, 0.75f, 0.10f),
                              rgb(0.15f, 0.15f, 0.18f), rgb(0.80f, 0.80f, 0.82f), rgb(0.95f, 0.95f, 0.95f), rgb(0.85f, 0.08f, 0.10f),
                              rgb(0.10f, 0.20f, 0.35f), rgb(0.75f, 0.05f, 0.08f)};
    // index must be 0 to 9; the table is read without a check.
    const vec4 body = colours[index];
    constexpr int w = 220, h = 100;
    Painter pic(w, h);
    // The base numbers set the common profile and the hash terms vary it a little for each model.
    // Body, glass and highlight are all built from these values, so they move together when one
    // changes.
    const float roof = 30 + 8 * hash(index, 1), nose = 64 + 6 * hash(index, 2), tail = 52 + 8 * hash(index, 3);
    const float cabin = 90 + 25 * hash(index, 4);
    // Dividing x by 8 stretches a circle of radius 12 into a flat shadow, 96 pixels to either side
    // and 12 up and down. It is painted first so that the car covers its upper part.
    pic.shape(pic.all(), [](vec2 p) { return glm::length((p - vec2{110, 88}) / vec2{8.0f, 1.0f}) - 12; }, rgb(0, 0, 0, 0.5f));
    const std::vector<vec2> shape{{10, 80}, {12, tail}, {60, tail - 6}, {cabin - 30, roof}, {cabin + 30, roof}, {cabin + 60, nose - 12}, {210, nose}, {212, 80}};
    pic.shape(around(shape), [&](vec2 p) { return polygon(p, shape); }, [&](vec2 p) { return vertical(p, roof, 82, body + rgb(0.15f, 0.15f, 0.15f, 0), body * 0.5f + rgb(0, 0, 0, 0.5f)); });
    const std::vector<vec2> glass{{cabin - 24, roof + 4}, {cabin + 26, roof + 4}, {cabin + 50, nose - 14}, {cabin - 40, tail - 4}};
    pic.shape(around(glass), [&](vec2 p) { return polygon(p, glass); }, [&](vec2 p) { return vertical(p, roof, nose, rgb(0.55f, 0.62f, 0.75f), rgb(0.08f, 0.09f, 0.13f)); });
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {16, tail + 8}, {206, nose + 4}, 1.0f); }, rgb(1, 1, 1, 0.35f));
    // The wheels keep the same place for all models, whatever the body's shape. They are painted
    // over its lower edge, a dark tyre first and then the rim.
    for (float x : {52.0f, 168.0f}) {
        pic.shape(around(vec2{x, 78}, vec2{17, 17}), [&](vec2 p) { return circle(p, {x, 78}, 16); }, rgb(0.03f, 0.03f, 0.04f));
        pic.shape(around(vec2{x, 78}, vec2{10, 10}), [&](vec2 p) { return circle(p, {x, 78}, 9); }, rgb(0.75f, 0.77f, 0.80f));
    }
    return pic.image();
}

// A gold star for the level's missions; layouts tint it for the bonus ones and shade the missing.
engine::Image missionStar() { return starIcon(rgb(1.0f, 0.92f, 0.55f), rgb(0.55f, 0.40f, 0.10f)); }

// The red disc behind a badge's number.
engine::Image badgeDisc() {
    // The white disc shows as an edge 2.5 pixels wide around the red one.
    Painter pic(40, 40);
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {20, 20}, 18.5f); }, rgb(1, 1, 1));
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {20, 20}, 16); }, [](vec2 p) { return vertical(p, 4, 36, rgb(1.0f, 0.35f, 0.30f), rgb(0.80f, 0.05f, 0.10f)); });
    return pic.image();
}

// A ring of dots that the event teaser shows while it waits.
engine::Image loadingRing() {
    Painter pic(64, 64);
    // The dots grow from radius 2 to 5.15 and from alpha 0.25 to 0.925, which suggests a turning
    // motion even in a still picture. As y runs down, increasing angles go clockwise. The largest
    // dot still fits the 6-pixel box around its centre.
    for (int i = 0; i < 10; ++i) {
        const float a = i * 2.0f * kPi / 10.0f;
        const vec2 c = vec2{32, 32} + vec2(std::cos(a), std::sin(a)) * 22.0f;
        pic.shape(around(c, vec2{6, 6}), [&](vec2 p) { return circle(p, c, 2.0f + i * 0.35f); }, rgb(1, 1, 1, 0.25f + 0.075f * i));
    }
    return pic.image();
}

// Plain white takes on whatever colour it is multiplied by. registerMenuArt relies on this picture
// being 8 by 8.
engine::Image titleBar() {
    Painter pic(8, 8);
    pic.paint(pic.all(), [](vec2) { return rgb(1, 1, 1); });
    return pic.image();
}

// ---- the registry ----------------------------------------------------------------------------

struct Art {
    // Serves both as the texture's own name and as the key under which the UI looks it up.
    std::string name;
    // Holds the drawing as a function, so building the list costs little and the pixels are made
    // when registerMenuArt calls it.
    std::function<engine::Image()> draw;
    // The edges that nine-slicing must not stretch; it has to match the corner size used in the
    // drawing. Pictures listed with {} set no border.
    engine::RectOffset border;
};

engine::RectOffset slice(int corner) { return {corner, corner, corner, corner}; }

// Lists 20 single pictures and 40 numbered ones. The numbers in the names are part of the contract
// with whoever looks them up, so changing one breaks that lookup.
std::vector<Art> artList() {
    std::vector<Art> list{
        {"menu_background", backdrop, {}},
        {"menu_header", headerStrip, {}},
        {"menu_panel", panel, slice(kPanelCorner)},
        {"menu_dialog", dialogPanel, slice(kPanelCorner)},
        {"menu_plate", plate, slice(6)},
        {"menu_button", [] { return button(rgb(1.0f, 0.80f, 0.30f), rgb(0.93f, 0.45f, 0.10f), rgb(0.45f, 0.20f, 0.03f)); }, slice(kButtonCorner)},
        {"menu_button_blue", [] { return button(rgb(0.35f, 0.62f, 1.0f), rgb(0.12f, 0.28f, 0.72f), rgb(0.04f, 0.09f, 0.28f)); }, slice(kButtonCorner)},
        {"menu_button_dark", [] { return button(rgb(0.22f, 0.25f, 0.36f), rgb(0.10f, 0.11f, 0.18f), rgb(0.55f, 0.58f, 0.70f, 0.6f)); }, slice(kButtonCorner)},
        {"menu_icon_star", [] { return starIcon(kGold, rgb(0.55f, 0.36f, 0.05f)); }, {}},
        {"menu_icon_coin", coinIcon, {}},
        {"menu_icon_cash", cashIcon, {}},
        {"menu_icon_avatar", avatarIcon, {}},
        {"menu_world_map", worldMap, {}},
        {"menu_map_pin", mapPin, {}},
        {"menu_weather_sunny", [] { return weather(false); }, {}},
        {"menu_weather_rainy", [] { return weather(true); }, {}},
        {"menu_star", missionStar, {}},
        {"menu_badge", badgeDisc, {}},
        {"menu_loading_ring", loadingRing, {}},
        {"menu_fill", titleBar, {}},
    };
    // The loop limits here and below match the sizes of the colour tables that the drawing methods
    // index. The lambdas capture the counter by value because they run after the loop has ended.
    for (int season = 1; season <= 8; ++season)
        list.push_back({"menu_season_" + std::to_string(season - 1), [season] { return seasonBadge(season); }, {}});
    for (int map = 0; map < 8; ++map) list.push_back({"menu_map_preview_" + std::to_string(map), [map] { return mapPreview(map); }, {}});
    for (int mode = 0; mode < 4; ++mode) list.push_back({"menu_mode_" + std::to_string(mode), [mode] { return modeIcon(mode); }, {}});
    for (int title = 0; title < 10; ++title) list.push_back({"menu_title_" + std::to_string(title), [title] { return titleBadge(title); }, {}});
    for (int car = 0; car < 10; ++car) list.push_back({"menu_offer_car_" + std::to_string(car), [car] { return offerCar(car); }, {}});
    return list;
}

} // namespace

// Can be called again at no great cost: the drawing happens once, and later calls add just what
// the UI resources do not hold.
void registerMenuArt() {
    // The frames and icons of the loading screens are the menus' too.
    registerLoadingArt();
    // Lives until the process ends and shares ownership of the textures, so they can be registered
    // again without being redrawn.
    static std::vector<std::pair<std::string, std::pair<std::shared_ptr<engine::Texture>, engine::RectOffset>>> drawn;
    if (drawn.empty())
        for (const Art& art : artList()) drawn.push_back({art.name, {engine::Texture::create(art.draw(), art.name), art.border}});
    // A name that is already registered keeps its texture. If the resources have lost some entries
    // since the last call, this loop puts them back.
    for (const auto& [name, texture] : drawn)
        if (!engine::UiResources::texture(name)) engine::UiResources::addTexture(name, texture.first, texture.second);
    // Fill amounts are a sprite's: the plain fill of progress bars as the one sprite of "menu".
    if (!engine::UiResources::atlas("menu")) {
        // Must come after the loop above, since the looked-up "menu_fill" is dereferenced at once.
        // The atlas uses the same texture and does not draw a second one.
        auto atlas = std::make_shared<engine::UiAtlas>("menu", engine::UiResources::texture("menu_fill")->texture);
        // The sprite covers the whole picture that titleBar draws; a new size there needs the same
        // change here.
        atlas->addSprite("fill", {0, 0, 8, 8});
        engine::UiResources::addAtlas(std::move(atlas));
    }
}

} // namespace vantorel
