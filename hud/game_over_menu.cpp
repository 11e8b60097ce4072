/*
 * Draws the race's final figures and slides them in, one step per render. render paints from the
 * rectangles first and then lets calculateGUIAnimation move them, so a move shows in the next
 * call. The label style belongs to the shared skin; it is copied whole on entry and put back
 * before the buttons draw. The two button callbacks share leaving_, so the first to run decides
 * the next scene.
 */
#include "hud/game_over_menu.hpp"

#include "data/game_data.hpp"
#include "data/mission_description.hpp"
#include "engine/core/format.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/menu_renderer.hpp"
#include "hud/result_screen_parts.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "shell/auto_fade.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

namespace {

using engine::Format;
using engine::Gui;

} // namespace

GameOverMenu::GameOverMenu(MenuRenderer* menu, Game* game)
    : BaseMenu(menu, game), continueButton(menu->nextUp, menu->nextDown, {550, 420, 200, 50}),
      restartButton(menu->restartUp, menu->restartDown, {50, 420, 200, 50}) {
    // The mission texts are read once here, so GameData::level must already be that of the race
    // just run.
    firstMission = MissionDescription::getFirstMission(GameData::level);
    secondMission = MissionDescription::getSecondMission(GameData::level);
    continueButton.onClick = [this] { continueOnClick(); };
    restartButton.onClick = [this] { restartOnClick(); };
    expose("gameOverMenu", "continueButton", continueButton);
    expose("gameOverMenu", "restartButton", restartButton);
}

void GameOverMenu::render() {
    Gui::setColor(HudColors::black);
    Gui::box(background, "");
    Gui::setColor(HudColors::white);
    Gui::drawTexture(gameOverPos, menuRenderer->gameOverFrame);
    ResultScreenParts::drawStars(*menuRenderer, firstStarPos, secondStarPos, thirdStarPos);

    auto& label = Gui::skin().label;
    const engine::GuiStyle saved = label;
    fontSize = label.fontSize;
    tempFont = label.font;
    label.font = menuRenderer->textFont;
    label.fontSize = 20;
    if (const CarData* car = HudAccess::playerCarData(game)) {
        Gui::label(driftInfoPos, Format::fixed(car->TotalDriftTime(), 2) + " seconds");
        Gui::label(flyInfoPos, Format::fixed(car->TotalFlyTime(), 2) + " seconds");
        Gui::label(nitroInfoPos, std::to_string(car->TotalNumberNitroEarned()) + " nitro");
        Gui::label(dollarInfoPos, std::to_string(car->TotalDollarEarned()) + " coins");
        Gui::label(obstacleInfoPos, std::to_string(car->TotalObstacleCollision()) + " obstacles");
        Gui::label(nitroUsingInfoPos, Format::fixed(car->TotalNitroUsingDuration(), 2) + " seconds");
    }

    Gui::setContentColor(HudColors::yellow);
    label.fontSize = 40;
    // This row starts farthest right and moves by the same step as the others, so it arrives last
    // and its position can stand for the whole animation.
    if (nitroUsingInfoPos.x > ROW_END_X) {
        // Rolling numbers until the last row has arrived.
        Gui::label(rewardInfoPos, std::to_string(engine::Random::range(1000, 9999)));
        Gui::label(scoreInfoPos, std::to_string(engine::Random::range(1000, 9999)));
    } else {
        Gui::label(rewardInfoPos, std::to_string(GameData::reward));
        Gui::label(scoreInfoPos, std::to_string(GameData::score));
    }

    label.fontSize = 20;
    Gui::setContentColor(HudColors::white);
    ResultScreenParts::drawMissions(*menuRenderer, firstMission, secondMission, firstMissionPos, secondMissionPos,
                                    firstMissionStarPos, secondMissionStarPos);

    label = saved;
    continueButton.draw();
    restartButton.draw();
    // Ranks up to 3 count as a win; 4 and above as a loss.
    ResultScreenParts::drawWinOrLose(*menuRenderer, GameData::rank < 4);
    calculateGUIAnimation();
}

// Moves by fixed steps per call instead of elapsed time, so the entrance goes on at time scale 0.
// A row may overshoot its end by less than one step; the next call then sets it exactly on
// ROW_END_X. The stars do the same downwards to STAR_END_Y.
void GameOverMenu::calculateGUIAnimation() {
    const float step = engine::Time::fixedDeltaTime() * static_cast<float>(currentAcceleration);
    for (engine::Rect* row :
         {&driftInfoPos, &flyInfoPos, &nitroInfoPos, &dollarInfoPos, &obstacleInfoPos, &nitroUsingInfoPos}) {
        if (row->x > ROW_END_X)
            row->x -= step;
        else
            row->x = ROW_END_X;
    }
    for (engine::Rect* star : {&firstStarPos, &secondStarPos, &thirdStarPos}) {
        if (star->y < STAR_END_Y)
            star->y += step;
        else
            star->y = STAR_END_Y;
    }
    // The speed grows by a whole number per call: a fixed step of 0.02 s adds 10, so the moves are
    // 0.2, 0.4, 0.6 units and so on.
    currentAcceleration += static_cast<int>(engine::Time::fixedDeltaTime() * 500.0f);
}

void GameOverMenu::continueOnClick() {
    HudAccess::playClick(game);
    // A second click, or one on the other button while the fade runs, still sounds but starts no
    // second load.
    if (leaving_) return;
    leaving_ = true;
    // The time scale is global and would otherwise carry over into the next scene.
    engine::Time::setTimeScale(1.0f);
    HudAccess::flushStore();
    AutoFade::LoadLevel(GameData::isSinglePlayer ? "MainMenu" : HudAccess::lobbyScene());
}

void GameOverMenu::restartOnClick() {
    HudAccess::playClick(game);
    if (leaving_) return;
    leaving_ = true;
    engine::Time::setTimeScale(1.0f);
    HudAccess::flushStore();
    // A networked race is not rerun from here: the player goes back to the lobby, as with
    // Continue.
    if (!GameData::isSinglePlayer) {
        AutoFade::LoadLevel(HudAccess::lobbyScene());
        return;
    }
    // The name must be taken before the load, while the race scene is still the active one; the
    // "Loading" scene is what gets loaded directly.
    SceneLoader::scene = engine::SceneManager::activeSceneName();
    engine::SceneManager::loadScene("Loading");
}

} // namespace vantorel
