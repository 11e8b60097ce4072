/*
 * Paints the pictures of the player screens in code and keeps the finished textures for the life
 * of the process. artList pairs texture names with drawing functions, and registerPlayerArt runs
 * those functions on its first call, then offers the textures to UiResources by name. The larger
 * pictures are layers on a Painter: a shape is a distance that is negative inside, so std::max of
 * two keeps their overlap, std::min joins them, and a later shape covers an earlier one. Looks are
 * picked by remainders of the index, so an index leads to the same picture each time.
 */
#include "scenes/player_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "data/game_data.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/ui_resources.hpp"
#include "frontend/change_avatar.hpp"
#include "frontend/show_national.hpp"
#include "scenes/menu_art.hpp"
#include "scenes/painter.hpp"
#include "scenes/procedural_art.hpp"
#include "scenes/reward_art.hpp"

namespace vantorel {
namespace {

using glm::vec2;
using glm::vec4;
using namespace paint;

const vec4 kGold = rgb(1.0f, 0.84f, 0.29f);

// Any hue works, because whole turns are dropped first, so callers can pass a growing product of
// the id. For example hsv(0.618, 0.55, 0.85) has h * 6 = 3.708, so case 3, with c = 0.4675, x =
// 0.136 and m = 0.3825, which gives red 0.38, green 0.52 and blue 0.85.
vec4 hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float c = v * s, x = c * (1.0f - std::fabs(std::fmod(h * 6.0f, 2.0f) - 1.0f)), m = v - c;
    vec4 out;
    switch (static_cast<int>(h * 6.0f) % 6) {
    case 0: out = rgb(c, x, 0); break;
    case 1: out = rgb(x, c, 0); break;
    case 2: out = rgb(0, c, x); break;
    case 3: out = rgb(0, x, c); break;
    case 4: out = rgb(x, 0, c); break;
    default: out = rgb(c, 0, x); break;
    }
    return out + rgb(m, m, m, 0);
}

// ---- avatars: a driver's head on a coloured disc; the hue of the disc alone tells all 70 apart.

engine::Image avatar(int id) {
    constexpr int s = 96;
    Painter pic(s, s);
    const vec2 c{48, 48};
    // Steps of 0.618 of a turn put neighbouring ids far apart in hue: ids 0 to 3 get 0, 0.618,
    // 0.236 and 0.854.
    const vec4 back = hsv(id * 0.618034f, 0.55f, 0.85f);
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 46); }, rgb(1, 1, 1, 0.9f));
    // Scaling a colour scales its alpha too, so the 0.45 added after the factor 0.55 brings the
    // disc back to opaque. The same pairing recurs below.
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 43); }, [&](vec2 p) { return vertical(p, 5, 91, back + rgb(0.15f, 0.15f, 0.15f, 0), back * 0.55f + rgb(0, 0, 0, 0.45f)); });
    const vec4 skins[5] = {rgb(0.99f, 0.85f, 0.72f), rgb(0.93f, 0.74f, 0.58f), rgb(0.78f, 0.57f, 0.40f), rgb(0.58f, 0.40f, 0.27f), rgb(0.40f, 0.27f, 0.18f)};
    const vec4 hairs[6] = {rgb(0.10f, 0.07f, 0.05f), rgb(0.45f, 0.27f, 0.10f), rgb(0.92f, 0.78f, 0.40f), rgb(0.70f, 0.20f, 0.08f), rgb(0.75f, 0.75f, 0.78f), rgb(0.25f, 0.30f, 0.85f)};
    // Skin changes with every id and hair with every fifth, so the pair repeats after 30 ids; id
    // 37 gets skin 2 and hair 1. The id must not be negative, as the remainder would then point
    // before the arrays.
    const vec4 skin = skins[id % 5], hair = hairs[(id / 5) % 6];
    // Ids 2k and 2k + 1 share a style and the cycle is 14 ids long; 12 and 13 are the first with
    // the helmet, which returns early because it hides the face.
    const int style = (id / 2) % 7;
    // Shoulders in a racing suit.
    const vec4 suit = hsv(id * 0.318f + 0.5f, 0.7f, 0.6f);
    // The overlap with the 43-pixel disc stops the suit at the inner edge of the white rim.
    pic.shape(pic.all(), [&](vec2 p) { return std::max(circle(p, {48, 100}, 36), circle(p, c, 43)); }, suit);
    pic.shape(pic.all(), [&](vec2 p) { return std::max(roundedBox(p, {48, 76}, {6, 12}, 2), circle(p, c, 43)); }, skin * 0.85f + rgb(0, 0, 0, 0.15f));
    if (style == 6) { // a helmet
        pic.shape(pic.all(), [&](vec2 p) { return circle(p, {48, 44}, 24); }, suit + rgb(0.2f, 0.2f, 0.2f, 0));
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {48, 46}, {17, 8}, 6); }, rgb(0.08f, 0.10f, 0.16f));
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {42, 43}, {7, 2}, 2); }, rgb(1, 1, 1, 0.35f));
        return pic.image();
    }
    // Goes on before the head, which then covers its middle and leaves hair showing at the sides.
    if (style == 1 || style == 4) pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {48, 50}, {22, 22}, 12); }, hair); // long hair
    // Dividing y by 1.15 stretches the circle into an oval reaching 18 pixels sideways and 20.7 up
    // and down.
    pic.shape(pic.all(), [&](vec2 p) { return glm::length((p - vec2{48, 46}) / vec2{1.0f, 1.15f}) - 18; }, skin);
    switch (style) {
    case 0: pic.shape(pic.all(), [&](vec2 p) { return std::max(circle(p, {48, 40}, 19), p.y - 36.0f); }, hair); break;
    case 1: pic.shape(pic.all(), [&](vec2 p) { return std::max(circle(p, {48, 42}, 20), p.y - 34.0f); }, hair); break;
    case 2: // spikes
        for (int k = 0; k < 5; ++k) {
            // The triangles are 11 wide but only 7 apart, so they merge at the base; their tips
            // alternate between y = 18 and y = 22.
            const float x = 34 + k * 7.0f;
            const std::vector<vec2> spike{{x - 5, 36}, {x + 1, 18 + (k % 2) * 4.0f}, {x + 6, 36}};
            pic.shape(around(spike), [&](vec2 p) { return polygon(p, spike); }, hair);
        }
        break;
    case 3: // a cap
        pic.shape(pic.all(), [&](vec2 p) { return std::max(circle(p, {48, 40}, 20), p.y - 34.0f); }, suit);
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {56, 34}, {16, 3}, 2); }, suit * 0.7f + rgb(0, 0, 0, 0.3f));
        break;
    case 4: pic.shape(pic.all(), [&](vec2 p) { return std::max(circle(p, {48, 40}, 19), p.y - 33.0f); }, hair); break;
    default: // bald with a band
        pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {48, 33}, {18, 3}, 2); }, hsv(id * 0.11f, 0.8f, 0.9f));
        break;
    }
    for (float x : {41.0f, 55.0f}) pic.shape(around(vec2{x, 46}, vec2{3, 3}), [&](vec2 p) { return circle(p, {x, 46}, 2.2f); }, rgb(0.1f, 0.08f, 0.08f));
    if (id % 3 == 0) // sunglasses
        pic.shape(pic.all(), [&](vec2 p) { return std::min(roundedBox(p, {41, 46}, {6, 4}, 2), roundedBox(p, {55, 46}, {6, 4}, 2)); }, rgb(0.05f, 0.05f, 0.08f, 0.92f));
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {43, 56}, {53, 56}, 1.2f); }, rgb(0.55f, 0.20f, 0.18f));
    // An oval cut off above y = 50. It comes after the mouth and lies over it.
    if (id % 4 == 1) pic.shape(pic.all(), [&](vec2 p) { return std::max(glm::length((p - vec2{48, 52}) / vec2{1.0f, 0.7f}) - 15, 50.0f - p.y); }, hair * 0.9f); // beard
    return pic.image();
}

// ---- flags: one pattern and one colour set per nation; no two share both.

engine::Image flag(int nation) {
    constexpr int w = 96, h = 64;
    const vec4 palette[9] = {rgb(0.80f, 0.10f, 0.15f), rgb(1, 1, 1), rgb(0.05f, 0.20f, 0.60f), rgb(0.00f, 0.55f, 0.25f), rgb(1.0f, 0.80f, 0.10f),
                             rgb(0.05f, 0.05f, 0.05f), rgb(0.35f, 0.65f, 0.95f), rgb(0.95f, 0.50f, 0.10f), rgb(0.55f, 0.10f, 0.30f)};
    // Eleven colour sets by nation / 8, each different from every other.
    const int sets[11][3] = {{0, 1, 2}, {3, 1, 0}, {5, 0, 4}, {2, 4, 1}, {6, 1, 6}, {0, 4, 3}, {7, 1, 3}, {8, 1, 2}, {3, 4, 2}, {2, 1, 0}, {5, 1, 7}};
    // 8 patterns times 11 sets give 88 pairs, so ids below 88 get distinct ones. Nation 19 takes
    // pattern 3 and set 2, {5, 0, 4}: near-black, red and yellow.
    const int pattern = nation % 8;
    const auto& set = sets[(nation / 8) % 11];
    const vec4 a = palette[set[0]], b = palette[set[1]], c = palette[set[2]];
    // The canvas starts filled with a, so the patterns below paint only b and c.
    Painter pic(w, h, a);
    const Box all = pic.all();
    switch (pattern) {
    case 0: // horizontal thirds
        pic.paint({0, 21, w, 43}, [&](vec2) { return b; });
        pic.paint({0, 43, w, h}, [&](vec2) { return c; });
        break;
    case 1: // vertical thirds
        pic.paint({32, 0, 64, h}, [&](vec2) { return b; });
        pic.paint({64, 0, w, h}, [&](vec2) { return c; });
        break;
    case 2: // a nordic cross
        // Both bars of b come before those of c, so the inner cross is unbroken. It is 6 pixels
        // wide in an arm of 14, which leaves 4 of b on each side.
        pic.paint({26, 0, 40, h}, [&](vec2) { return b; });
        pic.paint({0, 25, w, 39}, [&](vec2) { return b; });
        pic.paint({30, 0, 36, h}, [&](vec2) { return c; });
        pic.paint({0, 29, w, 35}, [&](vec2) { return c; });
        break;
    case 3: // a diagonal band
        // Inside the picture the first term decides: b fills the side above the line from (0, 64)
        // to (96, 11.2).
        pic.shape(all, [&](vec2 p) { return std::max(p.x * 0.55f + p.y - 64.0f, 0.0f - (p.x * 0.55f + p.y)); }, b);
        pic.shape(all, [&](vec2 p) { return segment(p, {0, 64}, {96, 0}, 7); }, c);
        break;
    case 4: // a canton with a star
        pic.paint({0, 32, w, h}, [&](vec2) { return b; });
        pic.paint({0, 0, 40, 32}, [&](vec2) { return c; });
        {
            const auto s = star({20, 16}, 11, 4.5f);
            pic.shape(around(s), [&](vec2 p) { return polygon(p, s); }, b);
        }
        break;
    case 5: // a disc in the middle
        pic.paint({0, 0, w, 12}, [&](vec2) { return b; });
        pic.paint({0, 52, w, h}, [&](vec2) { return b; });
        pic.shape(all, [&](vec2 p) { return circle(p, {48, 32}, 15); }, c);
        break;
    case 6: // two halves with a thin stripe
        pic.paint({0, 32, w, h}, [&](vec2) { return b; });
        pic.paint({0, 29, w, 35}, [&](vec2) { return c; });
        break;
    default: { // a triangle at the hoist
        pic.paint({0, 32, w, h}, [&](vec2) { return b; });
        const std::vector<vec2> tri{{0, 0}, {44, 32}, {0, 64}};
        pic.shape(around(tri), [&](vec2 p) { return polygon(p, tri); }, c);
        break;
    }
    }
    // A soft sheen and a thin frame.
    pic.paint(all, [&](vec2 p) { return rgb(1, 1, 1, 0.10f * (1.0f - p.y / 64.0f)); });
    // The minus sign turns the box inside out, so the colour falls on what lies beyond its edge or
    // less than one pixel inside it.
    pic.shape(all, [&](vec2 p) { return -(roundedBox(p, {48, 32}, {47.5f, 31.5f}, 0) + 1.0f); }, rgb(0, 0, 0, 0.35f));
    return pic.image();
}

// ---- the achievement icons, one per counter kind ----------------------------------------------

engine::Image achievementIcon(int kind) {
    static const char* glyphs[11] = {"CAR", "MAX", "SHARE", "WIN", "MAP", "KM/H", "HIT", "$", "DRIFT", "AIR", "\u2605"};
    // The hue runs from 0.07 to 0.97 for kinds 0 to 10, so it does not wrap and no two plates
    // share one.
    const vec4 plate = hsv(0.07f + kind * 0.09f, 0.65f, 0.75f);
    return ProceduralArt::iconWithText(64, 64, plate, glyphs[kind % 11], kind == 10 ? 34.0f : 16.0f, rgb(1, 1, 1));
}

engine::Image carName(int shopIndex) {
    // The name is read when the picture is drawn, which happens once per process, so a later
    // change of the name does not reach the texture.
    const std::string name = GameData::getNewCarName(GameData::getCarNameShop(shopIndex));
    return ProceduralArt::iconWithText(220, 40, rgb(0.06f, 0.08f, 0.16f, 0.85f), name, 22.0f, kGold);
}

engine::Image ring(int size, const vec4& colour, float width) { return ProceduralArt::circle(size, colour, width); }

engine::Image selectionFrame() {
    return ProceduralArt::roundedFrame(104, 80, 12, 5, rgb(0, 0, 0, 0), kGold);
}

engine::Image checkMark() {
    Painter pic(32, 32);
    pic.shape(pic.all(), [](vec2 p) { return circle(p, {16, 16}, 15); }, rgb(0.10f, 0.70f, 0.25f));
    // The two strokes share the point (14, 22), and std::min joins them into one tick.
    pic.shape(pic.all(), [](vec2 p) { return std::min(segment(p, {9, 16}, {14, 22}, 2.2f), segment(p, {14, 22}, {24, 10}, 2.2f)); }, rgb(1, 1, 1));
    return pic.image();
}

engine::Image clear() { return engine::Image(4, 4); }

// Building a list of these draws nothing yet; the work waits until draw is called. The unnamed
// namespace keeps this type apart from the one of the same name in reward_art.cpp.
struct Art {
    std::string name;
    std::function<engine::Image()> draw;
};

std::vector<Art> artList() {
    std::vector<Art> list{
        {"player_arrow_up", [] { return ProceduralArt::arrow(40, 24, ProceduralArt::Direction::Up, rgb(1, 1, 1, 0.8f)); }},
        {"player_arrow_down", [] { return ProceduralArt::arrow(40, 24, ProceduralArt::Direction::Down, rgb(1, 1, 1, 0.8f)); }},
        {"player_arrow_left", [] { return ProceduralArt::arrow(30, 60, ProceduralArt::Direction::Left, rgb(1, 1, 1, 0.9f)); }},
        {"player_arrow_right", [] { return ProceduralArt::arrow(30, 60, ProceduralArt::Direction::Right, rgb(1, 1, 1, 0.9f)); }},
        {"player_rung_frame", [] { return ProceduralArt::roundedFrame(120, 200, 14, 4, rgb(1, 0.55f, 0.1f, 0.12f), kGold); }},
        {"player_selected", selectionFrame},
        {"player_check", checkMark},
        {"player_clear", clear},
        {"player_ring", [] { return ring(72, kGold, 5); }},
    };
    // These counts decide which indices have a picture. Each lambda copies its index, since it
    // runs after the loop has ended.
    for (int id = 0; id < 70; ++id) list.push_back({avatarTextureName(id), [id] { return avatar(id); }});
    for (int n = 0; n < 86; ++n) list.push_back({flagTextureName(n), [n] { return flag(n); }});
    for (int k = 0; k < 11; ++k) list.push_back({achievementIconName(k), [k] { return achievementIcon(k); }});
    for (int i = 0; i < 15; ++i) list.push_back({carNameTextureName(i), [i] { return carName(i); }});
    return list;
}

} // namespace

// Asking ChangeAvatar and ShowNational for the names lets a change in their naming reach the
// registered textures too.
std::string avatarTextureName(int id) { return ChangeAvatar::iconName(id); }
std::string flagTextureName(int nation) { return ShowNational::flagName(nation); }
std::string achievementIconName(int kind) { return "player_achievement_" + std::to_string(kind); }
std::string carNameTextureName(int shopIndex) { return "player_car_name_" + std::to_string(shopIndex); }

void registerPlayerArt() {
    registerRewardArt();
    // Holding shared pointers here keeps the textures alive after UiResources lets go of them.
    static std::vector<std::pair<std::string, std::shared_ptr<engine::Texture>>> drawn;
    if (drawn.empty())
        for (const Art& art : artList()) drawn.emplace_back(art.name, engine::Texture::create(art.draw(), art.name));
    // A name that is already registered is left alone, so a repeated call does not replace a
    // texture.
    for (const auto& [name, texture] : drawn)
        if (!engine::UiResources::texture(name)) engine::UiResources::addTexture(name, texture);
}

} // namespace vantorel
