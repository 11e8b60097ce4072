#pragma once

#include "engine/core/component.hpp"
#include "engine/core/engine.hpp"
#include "engine/render/rect.hpp"

namespace engine {

// The engine's own scene "EngineTestScene": a lit ground, a few meshes, particles, a trail, a
// blob shadow, 3D text and a 2D layer of quads and text in several sizes. Screenshot tests and
// `vantorel shot` draw it to check the devices.
class TestScene {
public:
    static constexpr const char* kName = "EngineTestScene";
    static void registerScene();
    static void build();

    // Where the scene puts things, for the checks (virtual 800 x 480 frame, y down).
    static constexpr Rect kTextPanel{20, 20, 360, 60};
    static constexpr Rect kTitleRect{30, 28, 340, 44};
    static constexpr const char* kTitle = "Vantorel 3D";
    static constexpr const char* kItalic = "Italic text, size 18";
    static constexpr const char* kSmall = "Small text at size 12";
    static constexpr const char* kBold = "BOLD 28";
    static constexpr float kGroundColor[4] = {0.30f, 0.62f, 0.26f, 1.0f};
};

// Spins its object around a centre (the trail's carrier).
class TestSceneOrbit : public Component {
public:
    float radius = 5.0f;
    float degreesPerSecond = 90.0f;
    float height = 0.6f;
    float centerZ = 10.0f;
    void update() override;

private:
    float angle_ = 0.0f;
};

// Draws the scene's 2D layer in the GUI phase.
class TestSceneOverlay : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void draw();

private:
    HookId hook_;
};

} // namespace engine
