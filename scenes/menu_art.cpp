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
const vec4 kNight = rgb(0.04f, 0.05f, 0.11f);
const vec4 kViolet = rgb(0.20f, 0.07f, 0.32f);
const vec4 kGold = rgb(1.0f, 0.84f, 0.29f);

// ---- backdrop, strips, panels and buttons ----------------------------------------------------

engine::Image backdrop() {
    Painter pic(800, 480);
    pic.paint(pic.all(), [](vec2 p) {
        const vec4 top = rgb(0.10f, 0.04f, 0.22f), middle = rgb(0.05f, 0.06f, 0.16f), bottom = rgb(0.02f, 0.02f, 0.05f);
        return p.y < 240 ? vertical(p, 0, 240, top, middle) : vertical(p, 240, 480, middle, bottom);
    });
    // A low sun behind the horizon and its glow.
    const vec2 sun{560, 330};
    pic.shape(around(sun, vec2(330, 330)), [&](vec2 p) { return circle(p, sun, 320); }, [&](vec2 p) {
        const float f = 1.0f - std::clamp(glm::length(p - sun) / 320.0f, 0.0f, 1.0f);
        return rgb(0.98f, 0.40f, 0.32f, 0.28f * f * f);
    });
    // Speed streaks across the screen.
    for (int i = 0; i < 26; ++i) {
        const float y = 40 + hash(i, 1) * 400, x = hash(i, 2) * 800, len = 80 + hash(i, 3) * 220;
        const vec2 a{x, y}, b{x + len, y - len * 0.18f};
        pic.shape(around(std::vector<vec2>{a, b}, 4), [&](vec2 p) { return segment(p, a, b, 0.6f + hash(i, 4) * 1.2f); },
                  [&](vec2 p) {
                      const float t = std::clamp(glm::dot(p - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
                      return rgb(1.0f, 0.55f + 0.3f * hash(i, 5), 0.75f, 0.10f + 0.25f * t);
                  });
    }
    // A glowing grid on the ground, as on the sunset loading picture.
    const float horizon = 360.0f;
    pic.shape({0, static_cast<int>(horizon), 800, 480}, [&](vec2 p) {
        const float t = (p.y - horizon) / (480 - horizon);
        const float row = std::fmod(std::sqrt(t) * 5.0f, 1.0f);
        const float dRow = std::min(row, 1.0f - row) * (480 - horizon) / 5.0f * 2.0f * std::sqrt(std::max(t, 1e-3f)) - 0.6f;
        const float u = (p.x - 400) / std::max(p.y - horizon, 1.0f);
        const float col = std::fmod(std::fabs(u) * 1.5f, 1.0f);
        const float dCol = std::min(col, 1.0f - col) / 1.5f * (p.y - horizon) - 0.6f;
        return std::min(dRow, dCol);
    }, [&](vec2 p) { return rgb(1.0f, 0.25f, 0.75f, 0.35f * std::clamp((p.y - horizon) / 60.0f, 0.0f, 1.0f)); });
    return pic.image();
}

engine::Image headerStrip() {
    Painter pic(8, 56);
    pic.paint(pic.all(), [](vec2 p) { return vertical(p, 0, 56, rgb(0.09f, 0.10f, 0.20f, 0.96f), rgb(0.03f, 0.04f, 0.09f, 0.96f)); });
    pic.paint({0, 54, 8, 56}, [](vec2) { return kGold * vec4(1, 1, 1, 0.8f); });
    return pic.image();
}

// The translucent card of the loading screens, for the menus' panels.
constexpr int kPanelCorner = 14;
engine::Image panel() {
    return ProceduralArt::nineSliceFrame(kPanelCorner, 1.5f, rgb(0.05f, 0.07f, 0.13f, 0.88f), rgb(1, 1, 1, 0.22f)).image;
}

// A rounded button with a vertical sheen, nine-sliced by kButtonCorner.
constexpr int kButtonCorner = 12;
engine::Image button(vec4 top, vec4 bottom, vec4 rim) {
    const int side = kButtonCorner * 2 + 8;
    Painter pic(side, side);
    const vec2 c{side / 2.0f, side / 2.0f}, half{side / 2.0f - 1.0f, side / 2.0f - 1.0f};
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, half, kButtonCorner - 1.0f); }, rim);
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, c, half - 2.0f, kButtonCorner - 3.0f); },
              [&](vec2 p) { return vertical(p, 2, side - 2, top, bottom); });
    pic.shape(pic.all(), [&](vec2 p) { return std::max(roundedBox(p, c, half - 3.0f, kButtonCorner - 4.0f), p.y - side * 0.45f); },
              rgb(1, 1, 1, 0.18f));
    return pic.image();
}

// A flat white plate that layouts tint (shades, badges behind text).
engine::Image plate() { return ProceduralArt::nineSliceFrame(6, 0.0f, rgb(1, 1, 1), rgb(1, 1, 1)).image; }

// ---- header icons ----------------------------------------------------------------------------

engine::Image starIcon(vec4 fill, vec4 rim) {
    Painter pic(64, 64);
    const auto outer = star({32, 34}, 30, 13), inner = star({32, 34}, 25, 10.5f);
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, outer); }, rim);
    pic.shape(pic.all(), [&](vec2 p) { return polygon(p, inner); }, [&](vec2 p) { return vertical(p, 8, 58, fill, fill * 0.75f + rgb(0, 0, 0, 0.25f)); });
    pic.shape(pic.all(), [&](vec2 p) { return std::max(polygon(p, inner), p.y - 30.0f); }, rgb(1, 1, 1, 0.3f));
    return pic.image();
}

engine::Image coinIcon() {
    Painter pic(64, 64);
    const vec2 c{32, 32};
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 29); }, rgb(0.72f, 0.48f, 0.06f));
    pic.shape(pic.all(), [&](vec2 p) { return circle(p, c, 25); }, [&](vec2 p) { return vertical(p, 7, 57, rgb(1.0f, 0.92f, 0.45f), rgb(0.95f, 0.66f, 0.12f)); });
    pic.shape(pic.all(), [&](vec2 p) { return std::fabs(circle(p, c, 19)) - 1.2f; }, rgb(0.80f, 0.55f, 0.08f, 0.8f));
    // A "V" stamped in the middle.
    pic.shape(pic.all(), [&](vec2 p) { return std::min(segment(p, {23, 21}, {32, 43}, 3.2f), segment(p, {41, 21}, {32, 43}, 3.2f)); },
              rgb(0.78f, 0.50f, 0.05f));
    return pic.image();
}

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
    pic.shape(pic.all(), [&](vec2 p) { return roundedBox(p, {38, 30}, {10, 4.5f}, 3); }, rgb(0.12f, 0.14f, 0.22f));
    pic.shape(pic.all(), [&](vec2 p) { return segment(p, {18, 24}, {30, 16}, 1.2f); }, rgb(0.85f, 0.15f, 0.2f));
    return pic.image();
}

// ---- the registry ----------------------------------------------------------------------------

struct Art {
    std::string name;
    std::function<engine::Image()> draw;
    engine::RectOffset border;
};

engine::RectOffset slice(int corner) { return {corner, corner, corner, corner}; }

std::vector<Art> artList() {
    std::vector<Art> list{
        {"menu_background", backdrop, {}},
        {"menu_header", headerStrip, {}},
        {"menu_panel", panel, slice(kPanelCorner)},
        {"menu_plate", plate, slice(6)},
        {"menu_button", [] { return button(rgb(1.0f, 0.80f, 0.30f), rgb(0.93f, 0.45f, 0.10f), rgb(0.45f, 0.20f, 0.03f)); }, slice(kButtonCorner)},
        {"menu_button_blue", [] { return button(rgb(0.35f, 0.62f, 1.0f), rgb(0.12f, 0.28f, 0.72f), rgb(0.04f, 0.09f, 0.28f)); }, slice(kButtonCorner)},
        {"menu_button_dark", [] { return button(rgb(0.22f, 0.25f, 0.36f), rgb(0.10f, 0.11f, 0.18f), rgb(0.55f, 0.58f, 0.70f, 0.6f)); }, slice(kButtonCorner)},
        {"menu_icon_star", [] { return starIcon(kGold, rgb(0.55f, 0.36f, 0.05f)); }, {}},
        {"menu_icon_coin", coinIcon, {}},
        {"menu_icon_cash", cashIcon, {}},
        {"menu_icon_avatar", avatarIcon, {}},
    };
    return list;
}

} // namespace

void registerMenuArt() {
    // The frames and icons of the loading screens are the menus' too.
    registerLoadingArt();
    static std::vector<std::pair<std::string, std::pair<std::shared_ptr<engine::Texture>, engine::RectOffset>>> drawn;
    if (drawn.empty())
        for (const Art& art : artList()) drawn.push_back({art.name, {engine::Texture::create(art.draw(), art.name), art.border}});
    for (const auto& [name, texture] : drawn)
        if (!engine::UiResources::texture(name)) engine::UiResources::addTexture(name, texture.first, texture.second);
}

} // namespace vantorel
