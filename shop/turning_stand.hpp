#pragma once

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace vantorel {

// The show-room's turntable: turns its object about the vertical axis while enabled.
class TurningStand : public engine::Component {
public:
    float degreesPerSecond = 12.0f;
    void update() override;
};

// The shop view's camera path: sways the camera along a slow arc about where it stands, and puts
// it back when switched off.
class CameraPath : public engine::Component {
public:
    // A safe reference: a scene change may destroy the camera before this path is switched off.
    engine::Ref<engine::GameObject> camera;
    float swayMetres = 0.8f;
    float period = 12.0f;

    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    float elapsed_ = 0.0f;
    bool hasBase_ = false;
    float baseX_ = 0.0f, baseY_ = 0.0f, baseZ_ = 0.0f;
};

} // namespace vantorel
