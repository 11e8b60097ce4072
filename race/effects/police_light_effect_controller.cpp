#include "race/effects/police_light_effect_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/render/material.hpp"

namespace vantorel {

namespace {
constexpr float kHaloOff = 0.7f; // below: the halo is dark
constexpr float kRestart = 0.4f; // below: the lamp lights again

// One lamp's channel fades by the frame time and restarts; its halo is lit in the bright half.
void step(float& channel, engine::GameObject* halo, float dt) {
    channel -= dt;
    if (channel < kHaloOff) {
        if (halo) halo->setActive(false);
        if (channel < kRestart) channel = 1.0f;
    } else if (halo) {
        halo->setActive(true);
    }
}
} // namespace

void PoliceLightEffectController::start() {
    redLightColor = {0.7f, 0.0f, 0.0f, 1.0f};
    blueLightColor = {0.0f, 0.0f, 1.0f, 1.0f};
}

void PoliceLightEffectController::update() {
    const float dt = engine::Time::deltaTime();
    step(redLightColor.r, redHalo, dt);
    step(blueLightColor.b, blueHalo, dt);
    if (redLight) redLight->setColor("_Color", redLightColor);
    if (blueLight) blueLight->setColor("_Color", blueLightColor);
}

} // namespace vantorel
