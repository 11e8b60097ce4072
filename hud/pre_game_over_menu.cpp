/*
 * Draws the first result screen in one of two layouts, chosen by the selected mode. The
 * constructor fixes the positions and fetches the texts once; render() then draws everything anew
 * each frame. Both layouts start with drawCommon(), which alters the label style shared by the
 * whole GUI skin and returns the old one, and both must hand that copy to restoreLabel() before
 * they finish, or later labels would inherit this screen's font and size.
 */
#include "hud/pre_game_over_menu.hpp"

#include "data/game_data.hpp"
#include "data/mission_description.hpp"
#include "engine/core/format.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/hud_text.hpp"
#include "hud/menu_renderer.hpp"
#include "hud/result_screen_parts.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

namespace {

using engine::Gui;
using engine::Rect;

} // namespace

PreGameOverMenu::PreGameOverMenu(MenuRenderer* menu, Game* game)
    : BaseMenu(menu, game), continueButton(menu->nextUp, menu->nextDown, {600, 420, 200, 50}) {
    // The positions are chosen once, but render() tests the mode again on each call, so the two
    // agree only while the mode stays as it was at construction.
    if (GameData::selectedMode == GameData::TIME_TRIAL) {
        firstStarPos = {300, 95, 45, 45};
        secondStarPos = {354, 95, 45, 45};
        thirdStarPos = {408, 95, 45, 45};
        firstMissionStarPos = {505, 94, 21, 21};
        secondMissionStarPos = {505, 125, 21, 21};
        firstMissionPos = {530, 94, 300, 100};
        secondMissionPos = {530, 125, 300, 100};
    } else {
        firstStarPos = {274, 98, 42, 42};
        secondStarPos = {321, 98, 42, 42};
        thirdStarPos = {369, 98, 42, 42};
        firstMissionStarPos = {498, 98, 21, 21};
        secondMissionStarPos = {498, 125, 21, 21};
        firstMissionPos = {525, 97, 300, 100};
        secondMissionPos = {525, 125, 300, 100};
    }
    firstMission = MissionDescription::getFirstMission(GameData::level);
    secondMission = MissionDescription::getSecondMission(GameData::level);
    // Fetched once here and kept, so the tip cannot change from frame to frame while the screen is
    // up.
    tip = SceneLoader::getTip();
    continueButton.onClick = [this] { continueOnClick(); };
    expose("preGameOverMenu", "continueButton", continueButton);
}

void PreGameOverMenu::continueOnClick() {
    HudAccess::playClick(game);
    menuRenderer->IsNextGUI(true);
}

// Only a time trial has its own layout; every other mode gets the standings.
void PreGameOverMenu::render() {
    if (GameData::selectedMode == GameData::TIME_TRIAL)
        renderTimeTrial();
    else
        renderStandings();
}

engine::GuiStyle PreGameOverMenu::drawCommon(const engine::Rect& framePos, const std::shared_ptr<engine::Texture>& frame) {
    // The frame goes first because what is drawn later lies on top of it.
    Gui::drawTexture(framePos, frame);
    ResultScreenParts::drawStars(*menuRenderer, firstStarPos, secondStarPos, thirdStarPos);
    auto& label = Gui::skin().label;
    // A full copy, taken before the first change: label itself is a reference into the skin, so
    // each assignment below alters the shared style.
    const engine::GuiStyle saved = label;
    fontSize = label.fontSize;
    tempFont = label.font;
    label.font = menuRenderer->textFont;
    Gui::setContentColor(HudColors::white);
    continueButton.draw();
    label.fontSize = 20;
    label.alignment = engine::TextAnchor::MiddleCenter;
    // The tip stands on the bright 3D scene: a dark box keeps it readable.
    if (!tip.empty()) Gui::box(tipPos, "");
    Gui::label(tipPos, tip);
    // Centring was for the tip alone. The missions, and the rows the caller draws afterwards,
    // count on text starting at the upper left of its rectangle.
    label.alignment = engine::TextAnchor::UpperLeft;
    ResultScreenParts::drawMissions(*menuRenderer, firstMission, secondMission, firstMissionPos, secondMissionPos,
                                    firstMissionStarPos, secondMissionStarPos);
    return saved;
}

// Gives back the whole saved style except the font style, which ends as Normal whatever it was
// before, and leaves the content colour white.
void PreGameOverMenu::restoreLabel(const engine::GuiStyle& saved) {
    Gui::setContentColor(HudColors::white);
    auto& label = Gui::skin().label;
    label = saved;
    label.fontStyle = engine::FontStyle::Normal;
}

void PreGameOverMenu::renderTimeTrial() {
    const engine::GuiStyle saved = drawCommon(preGameOverTimeTrial, menuRenderer->timeTrialFrame);
    auto& label = Gui::skin().label;

    label.fontSize = 20;
    // The winner's line only when there is a first row.
    const BaseCarManager* manager = HudAccess::carManager(game);
    // The order of the tests matters: the manager, then a non-empty list, then a filled first
    // entry, each guarding the next access.
    if (manager && !manager->orderInfo.empty() && manager->orderInfo[0]) {
        const OrderInfo& winner = *manager->orderInfo[0];
        Gui::label({120, 195, 250, 50}, "1");
        Gui::label({360, 195, 250, 50}, winner.playerName);
        Gui::label({550, 195, 400, 50}, GameData::getNewCarName(winner.carID));
    }

    // Two digits must fit the 60 units between the labels, left of the frame's separators.
    label.fontSize = kTrialTimeFontSize;
    Gui::setContentColor(HudColors::green);
    // Without a game the time shown is that of 0 seconds.
    const HudText::TrialTime time = HudText::trialTime(game ? game->StateTime() : 0.0f);
    // The three parts start 60 units apart, and each separator sits 47 units after the start of
    // the part before it: 535 + 47 = 582 and 595 + 47 = 642. Move them together.
    Gui::label({535, 340, 250, 100}, time.minutes);
    Gui::label({595, 340, 250, 100}, time.seconds);
    Gui::label({655, 340, 250, 100}, time.thousandths);
    // The separators are drawn as text too, so that nothing can cover them unnoticed.
    Gui::label({582, 340, 14, 100}, ":");
    Gui::label({642, 340, 14, 100}, ".");

    label.fontSize = 30;
    // Each colour holds until the next call, so it has to be set before its own label: white,
    // green and yellow from top to bottom.
    Gui::setContentColor(HudColors::white);
    Gui::label({200, 275, 250, 100}, engine::Format::general(GameData::durationFirst));
    Gui::setContentColor(HudColors::green);
    Gui::label({200, 317, 250, 100}, engine::Format::general(GameData::durationSecond));
    Gui::setContentColor(HudColors::yellow);
    Gui::label({200, 358, 250, 100}, engine::Format::general(GameData::durationThird));

    restoreLabel(saved);
    // Places 1 to 3 count as a win here, the same places that earn stars; place 4 loses.
    ResultScreenParts::drawWinOrLose(*menuRenderer, GameData::rank < 4);
}

void PreGameOverMenu::renderStandings() {
    const engine::GuiStyle saved = drawCommon(preGameOverPos, menuRenderer->preGameOverImage);
    auto& label = Gui::skin().label;

    label.fontSize = 20;
    const BaseCarManager* manager = HudAccess::carManager(game);
    // The single-player rule, which also stands when there is no manager and no rows can be
    // listed.
    bool won = GameData::rank < 4;
    if (manager && GameData::isSinglePlayer) {
        for (int i = 0; i < manager->numberCars(); ++i) {
            // There may be more cars than entries, so the index is checked before use. A place
            // without an entry is skipped but keeps its height, leaving a gap instead of moving
            // later rows up.
            if (i >= static_cast<int>(manager->orderInfo.size()) || !manager->orderInfo[i]) continue;
            const OrderInfo& row = *manager->orderInfo[i];
            // Rows are 36 units apart: the first lies at 195, the third at 195 + 72 = 267.
            const float y = 195.0f + 36.0f * static_cast<float>(i);
            Gui::setContentColor(row.id == BaseCarManager::mainPlayerID ? HudColors::green : HudColors::white);
            Gui::label({330, y, 250, 50}, row.playerName);
            Gui::label({550, y, 400, 50}, GameData::getNewCarName(row.carID));
        }
    } else if (manager) {
        // A networked race lists the race order as it stands.
        for (int i = 0; i < static_cast<int>(manager->carDistance.size()); ++i) {
            if (!manager->carDistance[i]) continue;
            const int id = manager->carDistance[i]->id;
            const float y = 195.0f + 36.0f * static_cast<float>(i);
            // The id serves as an index into the names, so it is checked at both ends. An id
            // outside the list gives a row with an empty name, but the car is still named.
            const bool known = id >= 0 && id < static_cast<int>(BaseCarManager::playerName.size());
            Gui::setContentColor(id == BaseCarManager::mainPlayerID ? HudColors::green : HudColors::white);
            Gui::label({330, y, 250, 50}, known ? BaseCarManager::playerName[id] : std::string());
            Gui::label({550, y, 400, 50}, GameData::getNewCarName(manager->getCarID(id)));
        }
        // Among networked players only first place wins, replacing the rule of the first three.
        won = GameData::rank == 1;
    }
    ResultScreenParts::drawWinOrLose(*menuRenderer, won);
    // The last row may have left the content colour green; this also turns it white again.
    restoreLabel(saved);
}

} // namespace vantorel
