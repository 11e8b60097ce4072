#pragma once

#include <glm/vec4.hpp>

#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"

namespace vantorel {

// Two flat effects over the race view: a flare at each exhaust while the nitro burns, and
// broken glass that fades out over 3 s after a hard contact.
class Effect2DRenderer : public BaseMenu {
public:
    static constexpr float BROKEN_GLASS_SECONDS = 3.0f;

    Effect2DRenderer(MenuRenderer* menuRenderer, Game* game);

    void render() override;
    // Screen points of the exhausts: pixels, origin bottom-left.
    void setNitroFlareEffect(float leftX, float leftY, float rightX, float rightY);
    void activateBrokenGlassEffect();

    engine::Rect leftNitroFlareEffect, rightNitroFlareEffect;
    float flareHalfWidth = 0.0f, flareHalfHeight = 0.0f;
    engine::Rect brokenEffect;
    bool isBroken = false;
    float lastBroken = 0.0f;
    glm::vec4 tintColor{1.0f};
};

} // namespace vantorel
