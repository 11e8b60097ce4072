/*
 * Binds the four controls of one rung by its number, then styles them by comparing that rung with
 * the player's current one.
 */
#include "frontend/title_column.hpp"

#include <glm/vec4.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

void TitleColumn::bind(engine::UiLayout& layout, int rung) {
    description = &layout.bind<engine::Label>(MenuControls::row("description", rung));
    frame = &layout.bind<engine::TextureSprite>(MenuControls::row("frame", rung));
    lightSprite = &layout.bind<engine::TextureSprite>(MenuControls::row("lightSprite", rung));
    titleIcon = &layout.bind<engine::Button>(MenuControls::row("titleIcon", rung));
}

void TitleColumn::show(int rung, int current) {
    const bool reached = rung <= current;
    frame->setVisible(rung == current);
    lightSprite->setVisible(rung == current);
    titleIcon->setEnabled(reached);
    // setColor replaces all four channels, so the present alpha is read first and passed back in
    // either colour; a description at half opacity stays at half opacity.
    const float alpha = description->color().a;
    description->setColor(reached ? glm::vec4(1.0f, 108.0f / 255.0f, 0.0f, alpha) : glm::vec4(1.0f, 0.0f, 0.0f, alpha));
}

} // namespace vantorel
