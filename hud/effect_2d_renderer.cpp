/*
 * Keeps the rectangles and timing of two overlays and paints them from render. The flare
 * rectangles get their size once from the texture, while setNitroFlareEffect moves them to the
 * exhausts. The broken glass is a small state machine: activateBrokenGlassEffect starts it, and
 * render fades it and ends it.
 */
#include "hud/effect_2d_renderer.hpp"

#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/menu_renderer.hpp"
#include "race/car/base_car_controller.hpp"

namespace vantorel {

using engine::Gui;

Effect2DRenderer::Effect2DRenderer(MenuRenderer* menu, Game* game) : BaseMenu(menu, game) {
    const auto& flare = menu->flareEffect;
    const float fw = flare ? static_cast<float>(flare->width()) : 0.0f;
    const float fh = flare ? static_cast<float>(flare->height()) : 0.0f;
    leftNitroFlareEffect = rightNitroFlareEffect = {0.0f, 0.0f, fw, fh};
    flareHalfWidth = fw / 2.0f;
    flareHalfHeight = fh / 2.0f;
    const auto& glass = menu->brokenGlass;
    const int w = glass ? glass->width() : 0, h = glass ? glass->height() : 0;
    // Centred in the 800 x 480 frame: a 400 x 240 picture lands at (200, 120). A missing texture
    // counts as 0 x 0.
    brokenEffect = {static_cast<float>((800 - w) / 2), static_cast<float>((480 - h) / 2), static_cast<float>(w),
                    static_cast<float>(h)};
}

void Effect2DRenderer::render() {
    const BaseCarController* controller = HudAccess::mainPlayer(game);
    if (controller && controller->isNitroUsing()) {
        Gui::drawTexture(leftNitroFlareEffect, menuRenderer->flareEffect);
        Gui::drawTexture(rightNitroFlareEffect, menuRenderer->flareEffect);
    }
    if (!isBroken) return;
    if (HudAccess::sceneTime() - lastBroken < BROKEN_GLASS_SECONDS) {
        // A full alpha of 1 is used up in BROKEN_GLASS_SECONDS: a frame of 0.03 s takes off 0.01.
        // The clamp keeps the last frames from going negative.
        tintColor.a -= engine::Time::deltaTime() / BROKEN_GLASS_SECONDS;
        if (tintColor.a <= 0.0f) tintColor.a = 0.0f;
        Gui::setColor(tintColor);
        Gui::drawTexture(brokenEffect, menuRenderer->brokenGlass);
        Gui::setColor(HudColors::white);
    } else {
        isBroken = false;
    }
}

void Effect2DRenderer::setNitroFlareEffect(float leftX, float leftY, float rightX, float rightY) {
    const glm::vec2 left = HudAccess::hudPoint({leftX, leftY});
    const glm::vec2 right = HudAccess::hudPoint({rightX, rightY});
    // The rectangle's corner is its top left, so half the picture is taken off to centre the flare
    // on the exhaust.
    leftNitroFlareEffect.x = left.x - flareHalfWidth;
    leftNitroFlareEffect.y = left.y - flareHalfHeight;
    rightNitroFlareEffect.x = right.x - flareHalfWidth;
    rightNitroFlareEffect.y = right.y - flareHalfHeight;
}

void Effect2DRenderer::activateBrokenGlassEffect() {
    // A contact while the glass shows neither restarts nor extends it.
    if (isBroken) return;
    tintColor = HudColors::white;
    lastBroken = HudAccess::sceneTime();
    isBroken = true;
}

} // namespace vantorel
