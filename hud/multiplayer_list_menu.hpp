#pragma once

#include <memory>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"

namespace vantorel {

// The players of a networked race, in INIT; nothing in single player.
class MultiplayerListMenu : public BaseMenu {
public:
    MultiplayerListMenu(MenuRenderer* menuRenderer, Game* game) : BaseMenu(menuRenderer, game) {}

    void render() override;

    engine::Rect idPos{50, 20, 100, 50};
    engine::Rect namePos{150, 20, 200, 50};
    engine::Rect carPos{350, 20, 250, 50};
    engine::Rect background{0, 0, 800, 480};
    int fontSize = 0;
    std::shared_ptr<const engine::GuiFont> tempFont;
};

} // namespace vantorel
