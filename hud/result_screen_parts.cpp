/*
 * Draws the stars, the win or lose picture and the missions from the race results in GameData,
 * with pictures taken from the given MenuRenderer. The functions keep no state and set no font,
 * size or colour here, so the caller prepares the label style first.
 */
#include "hud/result_screen_parts.hpp"

#include "data/game_data.hpp"
#include "engine/gui/gui.hpp"
#include "hud/fitting_label.hpp"
#include "hud/menu_renderer.hpp"

namespace vantorel {

using engine::Gui;

int ResultScreenParts::starsFor(int rank) {
    switch (rank) {
    case 1: return 3;
    case 2: return 2;
    case 3: return 1;
    default: return 0;
    }
}

void ResultScreenParts::drawStars(const MenuRenderer& menu, const engine::Rect& first, const engine::Rect& second,
                                  const engine::Rect& third) {
    // The stars fill up from the first position: place 2 gives two, so first and second are drawn
    // and third stays bare.
    const int stars = starsFor(GameData::rank);
    if (stars >= 1) Gui::drawTexture(first, menu.starImage);
    if (stars >= 2) Gui::drawTexture(second, menu.starImage);
    if (stars >= 3) Gui::drawTexture(third, menu.starImage);
}

void ResultScreenParts::drawWinOrLose(const MenuRenderer& menu, bool won) {
    if (won)
        Gui::drawTexture({80, 105, 150, 33}, menu.winGameImage);
    else
        Gui::drawTexture({80, 105, 138, 33}, menu.loseGameImage);
}

void ResultScreenParts::drawMissions(const MenuRenderer& menu, const std::string& first, const std::string& second,
                                     const engine::Rect& firstText, const engine::Rect& secondText, const engine::Rect& firstStar,
                                     const engine::Rect& secondStar) {
    if (!GameData::isSinglePlayer) return;
    // A mission's text runs right of its mark, to the screen's edge at most.
    FittingLabel::shrunk(firstText, first, 796.0f - firstText.x);
    // The room depends on where the text starts, not on its rectangle's width: from x 530 it may
    // use 796 - 530 = 266 units.
    FittingLabel::shrunk(secondText, second, 796.0f - secondText.x);
    if (GameData::FirstMission) Gui::drawTexture(firstStar, menu.starImage);
    if (GameData::SecondMission) Gui::drawTexture(secondStar, menu.starImage);
}

} // namespace vantorel
