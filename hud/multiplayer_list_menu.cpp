/*
 * Draws a full-frame table of the players in a networked race, with one row per entry of
 * BaseCarManager::carID. The label style it changes belongs to the shared skin, so render() saves
 * the font and size first and puts them back after the last row.
 */
#include "hud/multiplayer_list_menu.hpp"

#include "data/game_data.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_colors.hpp"
#include "hud/hud_text.hpp"
#include "hud/menu_renderer.hpp"
#include "race/base_car_manager.hpp"

namespace vantorel {

using engine::Gui;
using engine::Rect;

void MultiplayerListMenu::render() {
    if (GameData::isSinglePlayer) return;
    Gui::setColor(HudColors::black);
    Gui::box(background, "");
    Gui::setColor(HudColors::white);

    auto& label = Gui::skin().label;
    fontSize = label.fontSize;
    tempFont = label.font;
    label.font = menuRenderer->numberFont;
    label.fontSize = 20;
    Gui::setContentColor(HudColors::green);
    Gui::label(idPos, "ID");
    Gui::label(namePos, "Name");
    Gui::label(carPos, "Car");

    label.fontSize = 15;
    Gui::setContentColor(HudColors::white);
    for (int k = 0; k < static_cast<int>(BaseCarManager::carID.size()); ++k) {
        // Row k sits 50 * (k + 1) below the headings: with the headings at y 20, the first row is
        // at 70 and the second at 120.
        const float dy = 50.0f * static_cast<float>(k + 1);
        Gui::label({idPos.x, idPos.y + dy, idPos.width, idPos.height}, std::to_string(k + 1));
        // The name list may be shorter than the car list; such a row keeps its number and car and
        // leaves the name blank.
        const bool named = k < static_cast<int>(BaseCarManager::playerName.size());
        Gui::label({namePos.x, namePos.y + dy, namePos.width, namePos.height},
                   named ? BaseCarManager::playerName[k] : std::string());
        Gui::label({carPos.x, carPos.y + dy, carPos.width, carPos.height},
                   HudText::carName(GameData::getCarName(BaseCarManager::carID[k])));
    }
    label.fontStyle = engine::FontStyle::Normal;
    label.fontSize = fontSize;
    label.font = tempFont;
}

} // namespace vantorel
