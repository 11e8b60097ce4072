/*
 * Moves transforms frame by frame, scaled by the engine's delta time. The camera path computes its
 * sway from a base position taken on enabling, so offsets do not add up over time, and disabling
 * puts that base back.
 */
#include "shop/turning_stand.hpp"

#include <cmath>

#include <glm/vec3.hpp>

#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/time.hpp"
#include "engine/core/transform.hpp"

namespace vantorel {

void TurningStand::update() {
    transform().rotate(glm::vec3(0.0f, degreesPerSecond * engine::Time::deltaTime(), 0.0f));
}

void CameraPath::onEnable() {
    if (!camera) return;
    const glm::vec3 p = camera->transform().localPosition();
    baseX_ = p.x;
    baseY_ = p.y;
    baseZ_ = p.z;
    hasBase_ = true;
    elapsed_ = 0.0f;
}

void CameraPath::onDisable() {
    if (camera && hasBase_) camera->transform().setLocalPosition({baseX_, baseY_, baseZ_});
}

void CameraPath::update() {
    if (!camera || !hasBase_ || period <= 0.0f) return;
    elapsed_ += engine::Time::deltaTime();
    const float phase = 6.2831853f * elapsed_ / period;
    // Each offset is zero at phase 0, so the sway starts without a jump. With 0.8 metres, z
    // reaches 0.48 below its base at half a period.
    camera->transform().setLocalPosition({baseX_ + swayMetres * std::sin(phase), baseY_ + 0.25f * swayMetres * std::sin(2.0f * phase),
                              baseZ_ - 0.3f * swayMetres * (1.0f - std::cos(phase))});
}

} // namespace vantorel
