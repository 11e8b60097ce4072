#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "engine/render/rect.hpp"
#include "engine/ui/ui_root.hpp"

// The screen the picture tests draw: assets/ui/TestLayout.json (every kind of control) under a
// test HUD of the immediate-mode GUI (a box, rotated italic text, a clipped picture).
namespace test_screen {

// The pictures the layout names, drawn in code.
void registerArt();

// The HUD drawn over the layout.
class TestHud : public engine::Component {
public:
    static constexpr engine::Rect kBox{600, 300, 180, 150};
    static constexpr engine::Rect kText{610, 320, 170, 40};
    static constexpr engine::Rect kClip{600, 460, 100, 20};
    void onGUI() override;
};

// Registers the art, shows the layout and the HUD; null when the layout has errors.
engine::UiRoot* build();

// A pixel of the picture and the colour it must have there (frame = screen, 800 x 480).
struct Probe {
    const char* what;
    glm::ivec2 at;
    glm::u8vec4 colour;
};
const std::vector<Probe>& probes();

} // namespace test_screen
