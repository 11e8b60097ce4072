/*
 * Paints the daily reward, gift, medal and event map pictures and keeps them for the life of the
 * process. Those listed by textureList become one texture each, while those from spriteList are
 * packed by drawAtlas into a single sheet. registerRewardArt draws everything on its first call
 * and otherwise only adds to UiResources what is not there. The helpers layer shapes on a Painter,
 * with distances that are negative inside, so the order of calls decides what covers what;
 * dayPicture and iconPlate paint a plate and then call back for the motif.
 */
#include "scenes/reward_art.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.hpp"
#include "engine/ui/ui_atlas.hpp"
#include "engine/ui/ui_resources.hpp"
#include "scenes/menu_art.hpp"
#include "scenes/painter.hpp"
#include "scenes/procedural_art.hpp"

namespace vantorel {
namespace {

using glm::vec2;
using glm::vec4;
using namespace paint;

const vec4 kGold = rgb(1.0f, 0.84f, 0.29f);
const vec4 kNight = rgb(0.04f, 0.05f, 0.11f);

// ---- small shapes shared by the pictures ------------------------------------------------------

void coin(Painter& pic, vec2 c, float r) {
    pic.shape(around(c, vec2(r + 1)), [&](vec2 p) { return circle(p, c, r); }, rgb(0.70f, 0.46f, 0.05f));
    pic.shape(around(c, vec2(r)), [&](vec2 p) { return circle(p, c, r * 0.84f); },
              [&](vec2 p) { return vertical(p, c.y - r, c.y + r, rgb(1.0f, 0.93f, 0.48f), rgb(0.95f, 0.64f, 0.12f)); });
    // The absolute value of a distance is small only near the edge, which turns the disc into its
    // outline.
    pic.shape(around(c, vec2(r)), [&](vec2 p) { return std::fabs(circle(p, c, r * 0.62f)) - 0.9f; }, rgb(0.80f, 0.54f, 0.08f, 0.8f));
}

// A bottle of nitro with a flame-coloured label.
void bottle(Painter& pic, vec2 c, vec4 body, vec4 band) {
    // Reaches 2 pixels beyond the body on each side, which leaves a dark outline. The added 0.4
    // restores the alpha that the factor 0.6 took away.
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c + vec2(0, 6), vec2(15, 24), 9); }, body * 0.6f + rgb(0, 0, 0, 0.4f));
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c + vec2(0, 6), vec2(13, 22), 8); },
              [&](vec2 p) { return vertical(p, c.y - 16, c.y + 28, body + rgb(0.3f, 0.3f, 0.3f, 0), body); });
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c + vec2(0, -22), vec2(6, 6), 2); }, rgb(0.75f, 0.78f, 0.85f));
    // As wide as the body but not as the outline, so the dark edge still shows at both ends. The
    // caller picks the colour: orange on day 4, light blue on day 6.
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c + vec2(0, 8), vec2(13, 6), 1); }, band);
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c + vec2(-7, 2), vec2(2.5f, 14), 2); }, rgb(1, 1, 1, 0.35f));
}

// The plate every day picture stands on, with its picture drawn over it.
engine::Image dayPicture(vec4 top, vec4 bottom, const std::function<void(Painter&)>& draw) {
    Painter pic(96, 96);
    const vec2 c{48, 48};
    // Reaches 2 pixels beyond the coloured plate on each side and so shows as its rim.
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, vec2(46), 16); }, rgb(1, 1, 1, 0.35f));
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, vec2(44), 14); }, [&](vec2 p) { return vertical(p, 4, 92, top, bottom); });
    // The cut at y = 40 keeps the gloss on the upper part. It goes on before draw, so it does not
    // veil the motif.
    pic.shape(pic.all(), [&](vec2 p) { return std::max(roundedBox(p, c, vec2(42), 13), p.y - 40.0f); }, rgb(1, 1, 1, 0.10f));
    draw(pic);
    return pic.image();
}

// Days 1 to 6 have a case of their own, and any other number gets the day 7 picture.
engine::Image day(int n) {
    const vec4 warm0 = rgb(0.55f, 0.24f, 0.62f), warm1 = rgb(0.20f, 0.07f, 0.32f);
    const vec4 cool0 = rgb(0.20f, 0.40f, 0.80f), cool1 = rgb(0.06f, 0.10f, 0.30f);
    switch (n) {
    case 1:
        return dayPicture(warm0, warm1, [](Painter& pic) {
            coin(pic, {38, 56}, 16);
            coin(pic, {58, 44}, 16);
        });
    case 2:
        return dayPicture(warm0, warm1, [](Painter& pic) {
            for (const vec2 c : {vec2{30, 60}, vec2{50, 62}, vec2{68, 56}, vec2{40, 42}, vec2{60, 38}}) coin(pic, c, 14);
        });
    case 3: // acceleration: two chevrons
        return dayPicture(cool0, cool1, [](Painter& pic) {
            // The second chevron is shifted by 20 while each is 14 thick, which leaves an even gap
            // of 6 between them.
            for (float x : {26.0f, 46.0f}) {
                const std::vector<vec2> chevron{{x, 26}, {x + 14, 26}, {x + 30, 48}, {x + 14, 70}, {x, 70}, {x + 16, 48}};
                pic.shape(around(chevron), [&](vec2 p) { return polygon(p, chevron); },
                          [](vec2 p) { return vertical(p, 26, 70, rgb(1.0f, 0.92f, 0.35f), rgb(1.0f, 0.45f, 0.10f)); });
            }
        });
    case 4: return dayPicture(cool0, cool1, [](Painter& pic) { bottle(pic, {48, 46}, rgb(0.15f, 0.55f, 1.0f), rgb(1.0f, 0.55f, 0.15f)); });
    case 5: // police licence: a shield with a star
        return dayPicture(cool0, cool1, [](Painter& pic) {
            const std::vector<vec2> shield{{48, 18}, {74, 28}, {70, 58}, {48, 78}, {26, 58}, {22, 28}};
            pic.shape(around(shield), [&](vec2 p) { return polygon(p, shield); }, rgb(0.85f, 0.88f, 0.95f));
            // Lies a few pixels inside the outer shield, whose pale colour remains as a border.
            const std::vector<vec2> inner{{48, 23}, {69, 31}, {65, 56}, {48, 72}, {31, 56}, {27, 31}};
            pic.shape(around(inner), [&](vec2 p) { return polygon(p, inner); },
                      [](vec2 p) { return vertical(p, 23, 72, rgb(0.20f, 0.35f, 0.85f), rgb(0.06f, 0.12f, 0.40f)); });
            const auto s = star({48, 46}, 14, 6);
            pic.shape(around(s), [&](vec2 p) { return polygon(p, s); }, kGold);
        });
    case 6: return dayPicture(warm0, warm1, [](Painter& pic) { bottle(pic, {48, 46}, rgb(0.95f, 0.25f, 0.20f), rgb(0.30f, 0.85f, 1.0f)); });
    default: // day 7: the double reward, a gold star with a ribbon
        return dayPicture(rgb(0.95f, 0.60f, 0.15f), rgb(0.50f, 0.14f, 0.10f), [](Painter& pic) {
            const auto outer = star({48, 44}, 32, 14), inner = star({48, 44}, 27, 11.5f);
            pic.shape(around(outer), [&](vec2 p) { return polygon(p, outer); }, rgb(0.55f, 0.32f, 0.04f));
            pic.shape(around(inner), [&](vec2 p) { return polygon(p, inner); },
                      [](vec2 p) { return vertical(p, 14, 74, rgb(1.0f, 0.95f, 0.55f), rgb(1.0f, 0.70f, 0.15f)); });
            pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {48, 80}, {30, 7}, 3); }, rgb(0.85f, 0.12f, 0.20f));
        });
    }
}

engine::Image glow() {
    Painter pic(128, 128);
    const vec2 c{64, 64};
    pic.paint(pic.all(), [&](vec2 p) {
        // The clamp matters in the corners: at a distance of 90 the bare value is about -0.41, and
        // squaring it would light them up again. Halfway out, at 32 pixels, f is 0.5 and alpha
        // 0.25.
        const float f = 1.0f - std::clamp(glm::length(p - c) / 64.0f, 0.0f, 1.0f);
        return rgb(1.0f, 0.85f, 0.35f, f * f);
    });
    return pic.image();
}

// The track of a progress bar and its fill, at the size the layouts use.
engine::Image bar(bool fill) {
    // Both variants use the same canvas size, so the fill lines up with its track when the two are
    // placed alike.
    Painter pic(220, 18);
    const vec2 c{110, 9};
    if (fill) {
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, vec2(108, 7), 7); },
                  [](vec2 p) { return vertical(p, 2, 16, rgb(0.55f, 1.0f, 0.55f), rgb(0.10f, 0.60f, 0.25f)); });
        pic.shape(pic.all(), [&](vec2 p) { return std::max(roundedBox(p, c, vec2(106, 5), 5), p.y - 8.0f); }, rgb(1, 1, 1, 0.25f));
    } else {
        // One pixel larger than the fill on each side, so a dark edge stays visible round a full
        // bar.
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, vec2(109, 8), 8); }, rgb(0.0f, 0.0f, 0.0f, 0.55f));
        pic.shape(pic.all(), [&](vec2 p) { return std::fabs(roundedBox(p, c, vec2(108, 7), 7)) - 0.6f; }, rgb(1, 1, 1, 0.25f));
    }
    return pic.image();
}

// The round base of the gift icons, a disc of radius 28 with a pale rim of 2 pixels. draw runs
// last and paints over it.
engine::Image iconPlate(vec4 top, vec4 bottom, const std::function<void(Painter&)>& draw) {
    Painter pic(64, 64);
    const vec2 c{32, 32};
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 30); }, rgb(1, 1, 1, 0.4f));
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 28); }, [&](vec2 p) { return vertical(p, 4, 60, top, bottom); });
    draw(pic);
    return pic.image();
}

engine::Image giftBox() {
    return iconPlate(rgb(0.85f, 0.25f, 0.45f), rgb(0.40f, 0.06f, 0.22f), [](Painter& pic) {
        pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {32, 38}, {15, 12}, 2); }, rgb(1.0f, 0.80f, 0.30f));
        pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {32, 25}, {17, 4}, 2); }, rgb(1.0f, 0.90f, 0.45f));
        // Spans y 21 to 51, so the ribbon crosses both the lid and the box painted before it.
        pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {32, 36}, {3, 15}, 0.5f); }, rgb(0.80f, 0.10f, 0.25f));
        pic.shape(pic.all(), [](vec2 p) { return std::min(circle(p, {26, 17}, 5), circle(p, {38, 17}, 5)); }, rgb(0.80f, 0.10f, 0.25f));
    });
}

engine::Image playIcon() {
    return iconPlate(rgb(0.95f, 0.25f, 0.25f), rgb(0.50f, 0.05f, 0.08f), [](Painter& pic) {
        // The corners average to x = 32.3, so the triangle balances on the plate's centre although
        // its box lies to the right of it.
        const std::vector<vec2> tri{{25, 18}, {47, 32}, {25, 46}};
        pic.shape(around(tri), [&](vec2 p) { return polygon(p, tri); }, rgb(1, 1, 1));
    });
}

engine::Image fanIcon() {
    return iconPlate(rgb(0.30f, 0.50f, 0.95f), rgb(0.08f, 0.16f, 0.50f), [](Painter& pic) {
        // A heart of two discs and a point.
        const std::vector<vec2> tip{{17, 30}, {47, 30}, {32, 48}};
        // Joined into one distance before painting, so no seam shows where the discs and the point
        // meet.
        pic.shape(pic.all(), [&](vec2 p) { return std::min({circle(p, {25, 26}, 8.5f), circle(p, {39, 26}, 8.5f), polygon(p, tip)}); },
                  rgb(1.0f, 0.95f, 0.97f));
    });
}

engine::Image flagIcon() {
    return iconPlate(rgb(0.35f, 0.75f, 0.45f), rgb(0.08f, 0.35f, 0.15f), [](Painter& pic) {
        pic.shape(pic.all(), [](vec2 p) { return segment(p, {20, 16}, {20, 50}, 1.8f); }, rgb(0.9f, 0.9f, 0.92f));
        pic.paint({21, 16, 47, 36}, [](vec2 p) {
            // Cells of 6.5 by 5 split the 26 by 20 cloth into 4 by 4 squares. Column 1 of row 0
            // has an odd sum and is dark.
            const int cx = static_cast<int>((p.x - 21) / 6.5f), cy = static_cast<int>((p.y - 16) / 5.0f);
            return (cx + cy) % 2 ? rgb(0.05f, 0.05f, 0.08f) : rgb(1, 1, 1);
        });
    });
}

engine::Image rateIcon() {
    return iconPlate(rgb(0.95f, 0.70f, 0.20f), rgb(0.55f, 0.28f, 0.05f), [](Painter& pic) {
        const auto s = star({32, 34}, 20, 8.5f);
        pic.shape(around(s), [&](vec2 p) { return polygon(p, s); }, rgb(1.0f, 0.97f, 0.80f));
    });
}

engine::Image medal(int place) {
    const vec4 metals[3] = {rgb(1.0f, 0.82f, 0.25f), rgb(0.82f, 0.85f, 0.90f), rgb(0.85f, 0.52f, 0.25f)};
    // place must be 1, 2 or 3, for gold, silver and bronze, as it indexes the array directly.
    const vec4 m = metals[place - 1];
    Painter pic(48, 48);
    // The ribbon comes first, so the disc hides its lower ends.
    pic.shape(pic.all(), [](vec2 p) { return std::min(segment(p, {16, 2}, {22, 20}, 4), segment(p, {32, 2}, {26, 20}, 4)); },
              rgb(0.20f, 0.35f, 0.85f));
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {24, 30}, 16); }, m * 0.6f + rgb(0, 0, 0, 0.4f));
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {24, 30}, 13.5f); }, [&](vec2 p) { return vertical(p, 16, 44, m + rgb(0.15f, 0.15f, 0.15f, 0), m * 0.8f + rgb(0, 0, 0, 0.2f)); });
    const auto s = star({24, 30}, 8, 3.5f);
    pic.shape(around(s), [&](vec2 p) { return polygon(p, s); }, rgb(1, 1, 1, 0.75f));
    return pic.image();
}

// ---- event maps: one landmark per country on its evening sky ---------------------------------

constexpr int kMapW = 150, kMapH = 84;

engine::Image eventMap(int map) {
    struct Sky { vec4 top, bottom, ground; };
    // Ordered by map index: the rows have to stay in step with the cases below and with the sprite
    // names event_map_0 to event_map_7.
    const Sky skies[8] = {
        {rgb(0.95f, 0.55f, 0.25f), rgb(1.0f, 0.85f, 0.55f), rgb(0.80f, 0.60f, 0.30f)}, // Egypt
        {rgb(0.85f, 0.35f, 0.40f), rgb(1.0f, 0.75f, 0.55f), rgb(0.35f, 0.45f, 0.20f)}, // India
        {rgb(0.15f, 0.45f, 0.85f), rgb(0.55f, 0.85f, 0.95f), rgb(0.10f, 0.45f, 0.25f)}, // Brazil
        {rgb(0.55f, 0.15f, 0.20f), rgb(0.95f, 0.55f, 0.35f), rgb(0.30f, 0.35f, 0.20f)}, // China
        {rgb(0.20f, 0.35f, 0.55f), rgb(0.95f, 0.65f, 0.45f), rgb(0.15f, 0.40f, 0.25f)}, // Viet Nam
        {rgb(0.10f, 0.55f, 0.80f), rgb(0.70f, 0.92f, 0.95f), rgb(0.95f, 0.85f, 0.60f)}, // Philippines
        {rgb(0.45f, 0.20f, 0.55f), rgb(1.0f, 0.70f, 0.40f), rgb(0.25f, 0.35f, 0.20f)}, // Thailand
        {rgb(0.06f, 0.08f, 0.25f), rgb(0.35f, 0.25f, 0.55f), rgb(0.10f, 0.10f, 0.15f)}, // USA
    };
    const Sky& sky = skies[std::clamp(map, 0, 7)];
    Painter pic(kMapW, kMapH);
    pic.paint(pic.all(), [&](vec2 p) { return vertical(p, 0, kMapH, sky.top, sky.bottom); });
    const vec4 dark = rgb(0.08f, 0.06f, 0.12f, 0.92f);
    // The landmarks stand on this line, and the ground strip painted after the switch covers
    // whatever reaches below it.
    const float ground = 66.0f;
    switch (map) {
    case 0: { // pyramids
        // With cx = 60 and h = 42 the corners are (18, 66), (60, 24) and (102, 66). The smaller
        // pyramid comes second and stands in front.
        for (const auto& [cx, h] : {std::pair{60.0f, 42.0f}, std::pair{100.0f, 30.0f}}) {
            const std::vector<vec2> pyr{{cx - h, ground}, {cx, ground - h}, {cx + h, ground}};
            pic.shape(around(pyr), [&](vec2 p) { return polygon(p, pyr); }, rgb(0.55f, 0.35f, 0.15f));
            // The lit face shares the tip and meets the ground at x = 68.4 for the larger pyramid,
            // which leaves the wider left part in shade.
            const std::vector<vec2> lit{{cx, ground - h}, {cx + h, ground}, {cx + h * 0.2f, ground}};
            pic.shape(around(lit), [&](vec2 p) { return polygon(p, lit); }, rgb(0.85f, 0.62f, 0.30f));
        }
        break;
    }
    case 1: // a domed palace with minarets
        pic.shape(pic.all(), [&](vec2 p) { return std::min(circle(p, {75, 36}, 16), roundedBox(p, {75, 54}, {26, 12}, 1)); }, rgb(0.96f, 0.94f, 0.92f));
        for (float x : {42.0f, 108.0f}) pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {x, 44}, {3, 22}, 2); }, rgb(0.92f, 0.90f, 0.88f));
        break;
    case 2: // a rounded peak over the bay
        // Two bell curves on a base of 20: about 54 at x = 95 for the peak and about 28 at x = 40
        // for the lower hill.
        ridge(pic, 10, [](float x) { return 20 + 34 * std::exp(-std::pow((x - 95) / 22, 2.0f)) + 8 * std::exp(-std::pow((x - 40) / 25, 2.0f)); },
              rgb(0.10f, 0.30f, 0.20f));
        break;
    case 3: // a wall winding over the hills with a watch tower
        ridge(pic, 20, [](float x) { return 18 + 8 * std::sin(x / 18); }, rgb(0.25f, 0.30f, 0.18f));
        // Uses the same sine as the ridge above so that the wall follows the hills; change the two
        // together. The absolute value makes it a band reaching 3 pixels up and down.
        pic.shape(pic.all(), [](vec2 p) { return std::fabs(p.y - (kMapH - 24 - 8 * std::sin(p.x / 18))) - 3.0f; }, rgb(0.65f, 0.55f, 0.45f));
        pic.shape(pic.all(), [](vec2 p) { return roundedBox(p, {96, 44}, {9, 12}, 1); }, rgb(0.60f, 0.50f, 0.40f));
        break;
    case 4: // a pagoda of stacked roofs
        for (int i = 0; i < 4; ++i) {
            // Each storey is 12 higher and 5 narrower on each side: y = 58 and w = 28 at the
            // bottom, y = 22 and w = 13 at the top.
            const float y = ground - 8 - i * 12.0f, w = 28 - i * 5.0f;
            const std::vector<vec2> roof{{75 - w, y}, {75 + w, y}, {75 + w * 0.6f, y - 6}, {75 - w * 0.6f, y - 6}};
            pic.shape(around(roof), [&](vec2 p) { return polygon(p, roof); }, dark);
            // Fills y to y + 6, which is just the space down to the top edge of the next roof
            // below.
            pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {75, y + 3}, {w * 0.5f, 3}, 0); }, dark);
        }
        break;
    case 5: // an island with a palm
        // Most of the disc lies below the ground line; only its top, from y = 52 to 66, remains as
        // the island.
        pic.shape(pic.all(), [](vec2 p) { return circle(p, {75, 92}, 40); }, rgb(0.95f, 0.85f, 0.55f));
        pic.shape(pic.all(), [](vec2 p) { return segment(p, {72, 56}, {82, 24}, 2.2f); }, dark);
        for (const vec2 tip : {vec2{58, 30}, vec2{104, 30}, vec2{66, 16}, vec2{98, 18}})
            pic.shape(pic.all(), [&](vec2 p) { return segment(p, {82, 24}, tip, 2.5f); }, rgb(0.10f, 0.40f, 0.20f));
        break;
    case 6: { // a stupa's spire
        const std::vector<vec2> spire{{52, ground}, {98, ground}, {80, 40}, {77, 8}, {73, 8}, {70, 40}};
        pic.shape(around(spire), [&](vec2 p) { return polygon(p, spire); }, rgb(0.95f, 0.75f, 0.25f));
        break;
    }
    default: // a skyline with lit windows
        for (int i = 0; i < 9; ++i) {
            // Towers are 12 wide at steps of 15, so 3 pixels of sky stay between them and the last
            // one ends at x = 140.
            const float x0 = 8 + i * 15.0f, h = 18 + hash(i, 7) * 40;
            pic.paint({static_cast<int>(x0), static_cast<int>(ground - h), static_cast<int>(x0 + 12), static_cast<int>(ground)}, [&](vec2 p) {
                // Possible windows sit on a grid of 4 by 5 pixels, and a hash of the pixel's own
                // position decides whether it glows.
                const bool lit = std::fmod(p.x, 4.0f) < 1.5f && std::fmod(p.y, 5.0f) < 2.0f && hash(static_cast<int>(p.x), static_cast<int>(p.y)) > 0.5f;
                return lit ? rgb(1.0f, 0.85f, 0.45f) : dark;
            });
        }
        break;
    }
    pic.paint({0, static_cast<int>(ground), kMapW, kMapH}, [&](vec2 p) { return vertical(p, ground, kMapH, sky.ground, sky.ground * 0.5f + rgb(0, 0, 0, 0.5f)); });
    // The negated box paints what lies outside it, which gives an edge of one pixel and rounds the
    // corners.
    pic.shape(pic.all(), [](vec2 p) { return -roundedBox(p, {kMapW / 2.0f, kMapH / 2.0f}, {kMapW / 2.0f - 1, kMapH / 2.0f - 1}, 8); }, kNight);
    return pic.image();
}

// ---- the registry ----------------------------------------------------------------------------

struct Art {
    // The key in UiResources for a single texture, or the sprite's name inside the atlas.
    std::string name;
    std::function<engine::Image()> draw;
};

std::vector<Art> textureList() {
    std::vector<Art> list;
    // Day numbers, like the medal places below, start at 1 in the names as well as in the drawing
    // functions.
    for (int n = 1; n <= 7; ++n) list.push_back({"daily_day_" + std::to_string(n), [n] { return day(n); }});
    list.push_back({"daily_glow", glow});
    list.push_back({"reward_bar_back", [] { return bar(false); }});
    list.push_back({"gift_box", giftBox});
    list.push_back({"gift_play", playIcon});
    list.push_back({"gift_fan", fanIcon});
    list.push_back({"gift_flag", flagIcon});
    list.push_back({"gift_rate", rateIcon});
    for (int place = 1; place <= 3; ++place) list.push_back({"medal_" + std::to_string(place), [place] { return medal(place); }});
    return list;
}

// The sprites drawn with a fill amount or picked by index, packed side by side in one atlas.
std::vector<Art> spriteList() {
    std::vector<Art> list{{"reward_bar", [] { return bar(true); }}};
    for (int m = 0; m < 8; ++m) list.push_back({"event_map_" + std::to_string(m), [m] { return eventMap(m); }});
    return list;
}

// Works in two passes, because the size of the sheet is known only when all its sprites have been
// drawn.
std::shared_ptr<engine::UiAtlas> drawAtlas() {
    std::vector<std::pair<std::string, engine::Image>> images;
    int width = 0, height = 0;
    for (const Art& art : spriteList()) {
        images.emplace_back(art.name, art.draw());
        // The 2 empty pixels keep neighbours from bleeding into a sprite when the texture is
        // filtered. The bar takes 222 and the eight maps 152 each, so the sheet is 1438 by 84.
        width += images.back().second.width() + 2;
        height = std::max(height, images.back().second.height());
    }
    engine::Image sheet(width, height);
    std::vector<std::pair<std::string, engine::Rect>> boxes;
    int x = 0;
    for (const auto& [name, image] : images) {
        ProceduralArt::blendOver(sheet, image, x, 0);
        boxes.emplace_back(name, engine::Rect{static_cast<float>(x), 0.0f, static_cast<float>(image.width()), static_cast<float>(image.height())});
        // Has to advance by the same amount as width did above, or the boxes would no longer fit
        // the sheet. event_map_0 starts at x = 222.
        x += image.width() + 2;
    }
    // The sheet is moved into the texture, so its pixels must not be used after this line.
    auto atlas = std::make_shared<engine::UiAtlas>("rewards", engine::Texture::create(std::move(sheet), "rewards"));
    for (const auto& [name, box] : boxes) atlas->addSprite(name, box);
    return atlas;
}

} // namespace

void registerRewardArt() {
    registerMenuArt();
    static std::vector<std::pair<std::string, std::shared_ptr<engine::Texture>>> drawn;
    static std::shared_ptr<engine::UiAtlas> atlas;
    // drawn and atlas are filled together, so testing one answers for both. Being static, they
    // keep the pictures alive when UiResources is cleared.
    if (drawn.empty()) {
        for (const Art& art : textureList()) drawn.emplace_back(art.name, engine::Texture::create(art.draw(), art.name));
        atlas = drawAtlas();
    }
    for (const auto& [name, texture] : drawn)
        if (!engine::UiResources::texture(name)) engine::UiResources::addTexture(name, texture);
    // The key has to match the name that drawAtlas gives the atlas.
    if (!engine::UiResources::atlas("rewards")) engine::UiResources::addAtlas(atlas);
}

} // namespace vantorel
