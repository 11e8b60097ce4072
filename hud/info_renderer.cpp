/*
 * Paints the running race display: nitro bar, speed, time, notices and a block that depends on the
 * game mode. render reads the car and manager afresh on each call, sets up the shared label style,
 * and hands over to drawNotices and drawModeBlock, which rely on the font, size and colour it
 * leaves. Events such as the end of a drift arrive as time stamps and are shown for two seconds.
 * Much of the code's order exists because the GUI's style, colour and matrix are global and must
 * be put back.
 */
#include "hud/info_renderer.hpp"

#include <algorithm>

#include <glm/mat3x3.hpp>

#include "data/game_data.hpp"
#include "engine/core/format.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/canvas.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/hud_text.hpp"
#include "hud/menu_renderer.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"

namespace vantorel {

namespace {

using engine::Gui;
using engine::Rect;

// A reference to the skin's own style, not a copy: a change here affects later labels until it is
// undone.
engine::GuiStyle& labelStyle() { return Gui::skin().label; }

Rect sizedAt(float x, float y, const std::shared_ptr<engine::Texture>& t) {
    return {x, y, t ? static_cast<float>(t->width()) : 0.0f, t ? static_cast<float>(t->height()) : 0.0f};
}

// A stamp of 0 means that the event has not happened. One stamped at 10.0 shows at 11.9 and is
// gone at 12.0.
bool recent(float stamp, float now) { return stamp > 0.0f && now - stamp < 2.0f; }

// Turns the GUI about the frame's top-left corner for one block, and back to level at its end.
class Turned {
public:
    // Turned in the 800 x 480 frame, then scaled: a window of another shape keeps the turned
    // texts where a 5:3 one has them (the same turn on the screen at 5:3).
    explicit Turned(float degrees) : saved_(Gui::matrix()) {
        Gui::setMatrix(saved_ * engine::Canvas::rotationAbout(degrees, {0.0f, 0.0f}));
    }
    // Restores the matrix found on entry, so a turn lasts exactly as long as its enclosing block.
    ~Turned() { Gui::setMatrix(saved_); }
    Turned(const Turned&) = delete;
    Turned& operator=(const Turned&) = delete;

private:
    glm::mat3 saved_;
};

} // namespace

InfoRenderer::InfoRenderer(MenuRenderer* menu, Game* game) : BaseMenu(menu, game) {
    const auto& top = menu->topMenu;
    const int w = top ? top->width() : 0;
    topMenuPos = sizedAt(static_cast<float>((800 - w) / 2), 0.0f, top);
    // Placed at the origin because it is drawn inside the clip group, whose own corner is at the
    // left edge of the top menu.
    nitroPos = sizedAt(0.0f, 0.0f, menu->nitroBar);
    nitroClipSize = sizedAt(topMenuPos.x, 0.0f, menu->nitroBar);
    // The totals are fixed into text here, so GameData must hold the race's numbers before this
    // object is built.
    posText = "/" + std::to_string(GameData::numberPlayers);
    lapText = "/" + std::to_string(GameData::numberRaces);
    checkPointText = "/" + std::to_string(GameData::numberCheckpoints);
    // Bar width per percent of nitro: a picture 250 wide gives 2.5.
    tempNitroBarWidth = nitroPos.width / 100.0f;
}

// Stamped with the same scene clock that render compares against; a stamp from another clock would
// break the two-second window.
void InfoRenderer::setLastDrift() { lastDrift = HudAccess::sceneTime(); }
void InfoRenderer::setLastFly() { lastFly = HudAccess::sceneTime(); }

void InfoRenderer::drawNitroBar(float nitro) {
    // The group is narrowed and the picture keeps its size, so the bar is cut off, not squeezed:
    // 40 percent of a 250-wide bar shows its left 100 units.
    nitroClipSize.width = nitro * tempNitroBarWidth;
    Gui::beginGroup(nitroClipSize);
    // An exact comparison: the blink starts only when the stored value is precisely 100.
    if (nitro == 100.0f) {
        // A full bar blinks: it fades out about once a second.
        Gui::setColor({nitroColor.r, nitroColor.g, nitroColor.b, lastTransparent});
        Gui::drawTexture(nitroPos, menuRenderer->nitroBar);
        lastTransparent -= engine::Time::deltaTime();
        if (lastTransparent < 0.0f) lastTransparent = 1.0f;
        Gui::setColor(HudColors::white);
    } else {
        Gui::drawTexture(nitroPos, menuRenderer->nitroBar);
    }
    Gui::endGroup();
}

void InfoRenderer::render() {
    BaseCarManager* manager = HudAccess::carManager(game);
    const CarData* car = HudAccess::playerCarData(game);
    const float now = HudAccess::sceneTime();
    const bool caught = manager && manager->isPoliceCaught;
    auto& label = labelStyle();

    Gui::drawTexture(topMenuPos, menuRenderer->topMenu);
    drawNitroBar(car ? car->nitroBar : 0.0f);

    // Kept in members because drawCountDown also puts back the fontSize saved here.
    fontSize = label.fontSize;
    tempFont = label.font;
    label.fontSize = 25;
    label.font = menuRenderer->numberFont;

    if (manager && manager->isWrongWay(BaseCarManager::mainPlayerID) && Game::gameState == Game::GAME_STATE::RUNNING &&
        !caught) {
        tempFontSize = label.fontSize;
        label.fontSize = 60;
        Gui::setContentColor(HudColors::red);
        Gui::label(wrongWayPos, "Wrong Way");
        label.fontSize = tempFontSize;
    }

    label.fontStyle = engine::FontStyle::Italic;
    Gui::setContentColor(HudColors::yellow);
    label.fontSize = 10;
    Gui::label(kmPos, "km/h");
    label.fontSize = 25;
    Gui::label(speedPos, HudText::speed(car ? car->VelocityMagnitude() : 0.0f));

    label.fontSize = 20;
    Gui::setContentColor(HudColors::white);
    Gui::label(timePos, HudText::raceTime(game ? game->stateTime : 0.0f));

    Gui::setContentColor(HudColors::yellow);
    // caught is true only with a manager present, so this branch may use the pointer unchecked.
    // Caught at 10.0, the player sees 2 seconds left at 11.0. The catch replaces the notices, and
    // the size each branch leaves is the one drawModeBlock starts from.
    if (caught) {
        label.fontSize = 40;
        Gui::label({50, 200, 800, 100}, "You are caught by police!");
        label.fontSize = 20;
        Gui::label({300, 250, 400, 100}, HudText::respawnCount(3.0f - (now - manager->policeCaughtTime)));
        label.fontSize = fontSize;
    } else {
        label.fontSize = 20;
        drawNotices(now);
    }

    Gui::setContentColor(HudColors::white);
    // drawModeBlock and drawPositionBlock use the manager without a check of their own, so this
    // test is their precondition.
    if (manager) drawModeBlock();

    if (GameData::IsAutoSteer()) {
        Gui::setContentColor(HudColors::white);
        // At the foot of its rectangle, clear of the power-up notice above it.
        const engine::TextAnchor anchor = labelStyle().alignment;
        labelStyle().alignment = engine::TextAnchor::LowerLeft;
        Gui::label({330, 430, 400, 50}, "Auto drive");
        labelStyle().alignment = anchor;
    }

    Gui::setContentColor(HudColors::white);
    label.fontStyle = engine::FontStyle::Normal;
    label.fontSize = fontSize;
    label.font = tempFont;

    // Drawn last so that the box lies over the texts as well as the race view.
    if (caught) {
        Gui::setColor(HudColors::black);
        Gui::box(background, "");
        Gui::setColor(HudColors::white);
    }
}

// A drift or jump in progress shows its live time; once it ends, the stored duration takes over at
// the same place for two seconds. The caller sets colour and size.
void InfoRenderer::drawNotices(float now) {
    const CarData* car = HudAccess::playerCarData(game);
    if (car) {
        if (car->IsDrift())
            Gui::label(driftPos, HudText::driftNotice(car->DriftTime()));
        else if (recent(lastDrift, now))
            Gui::label(driftPos, HudText::driftNotice(car->driftDuration));

        if (car->IsFly())
            Gui::label(flyPos, HudText::airNotice(car->FlyTime()));
        else if (recent(lastFly, now))
            Gui::label(flyPos, HudText::airNotice(car->flyDuration));

        if (recent(car->lastObstacleCollisionTime, now))
            Gui::label(obstaclePos, HudText::obstacleNotice(car->totalObstacleCollision));
        if (recent(car->lastNitroEarnedTime, now))
            Gui::label(nitroEarnedPos, HudText::nitroNotice(car->lastNitroEarned));
        if (recent(car->lastDollarEarnedTime, now))
            Gui::label(dollarEarnedPos, HudText::coinNotice(car->lastDollarEarned));
    }
    // Needs no car, so it stands outside the check. The test for an empty text takes the place of
    // the zero-stamp test in recent.
    if (!powerUpNotice.empty() && now - lastPowerUpNotice < 2.0f) Gui::label(powerUpNoticePos, powerUpNotice);
}

// A negative count means the full field, using the text built in the constructor. With 8 players
// and 2 eliminated the caller passes 6, and third place reads "3/6". The turn ends on return, so
// the caller's next one starts from level.
void InfoRenderer::drawPositionBlock(int shownCars) {
    const BaseCarManager* manager = HudAccess::carManager(game);
    Gui::setContentColor(HudColors::yellow);
    Turned turn(10.0f);
    Gui::label(orderTextPos, "Pos");
    Gui::setContentColor(HudColors::white);
    const std::string order = std::to_string(manager->getOrder(BaseCarManager::mainPlayerID));
    Gui::label(orderPos, order + (shownCars < 0 ? posText : "/" + std::to_string(shownCars)));
}

void InfoRenderer::drawModeBlock() {
    BaseCarManager* manager = HudAccess::carManager(game);
    const CarData* car = HudAccess::playerCarData(game);
    auto& label = labelStyle();
    label.font = menuRenderer->numberFont;
    label.fontStyle = engine::FontStyle::Italic;
    const float raceTime = game ? game->stateTime : 0.0f;

    // The braces of each case matter: they end the life of its Turned, which puts the matrix back
    // before anything else is drawn.
    switch (GameData::selectedMode) {
    case GameData::CLASSIC: {
        drawPositionBlock(-1);
        Gui::setContentColor(HudColors::yellow);
        Turned turn(-10.0f);
        Gui::label(lapTextPos, "Laps");
        const int id = BaseCarManager::mainPlayerID;
        // The car's own numberRaces counts the laps left. With 3 laps and 2 left the display reads
        // "1/3". A missing entry counts as the whole race left, giving 0, and the cap holds the
        // figure at the total if the count falls below zero.
        const int left = id >= 0 && id < static_cast<int>(manager->carInfo.size()) && manager->carInfo[id]
                             ? manager->carInfo[id]->numberRaces
                             : GameData::numberRaces;
        // On the grid no lap is under way, whichever slot the car stands on: the front slot of the
        // start-first booster lies on waypoint 0 and is counted down before the release.
        numberRaces = Game::gameState == Game::GAME_STATE::START ? 0 : std::min(GameData::numberRaces - left, GameData::numberRaces);
        Gui::setContentColor(HudColors::white);
        Gui::label(lapPos, std::to_string(numberRaces) + lapText);
        break;
    }
    case GameData::TIME_TRIAL: {
        Gui::setContentColor(HudColors::yellow);
        Turned turn(-10.0f);
        Gui::label(timeTextPos, "Time");
        // Shows the nearest limit not yet reached. With limits 60, 80 and 100, a time of 70 shows
        // 80 in green and 90 shows 100 in yellow; from 100 on, the last limit stays in red. At
        // exactly 60 the second limit already applies.
        float limit = GameData::durationThird;
        glm::vec4 colour = HudColors::red;
        if (raceTime < GameData::durationFirst) {
            limit = GameData::durationFirst;
            colour = HudColors::white;
        } else if (raceTime < GameData::durationSecond) {
            limit = GameData::durationSecond;
            colour = HudColors::green;
        } else if (raceTime < GameData::durationThird) {
            colour = HudColors::yellow;
        }
        Gui::setContentColor(colour);
        Gui::label(timeInfoPos, engine::Format::general(limit));
        Gui::setContentColor(HudColors::white);
        break;
    }
    case GameData::CHECK_POINT: {
        drawPositionBlock(-1);
        Gui::setContentColor(HudColors::yellow);
        Turned turn(-10.0f);
        // The longest caption of the turned block: smaller, so its end stays below the top edge.
        const int size = label.fontSize;
        label.fontSize = kCheckCaptionSize;
        Gui::label(checkTextPos, "Check");
        label.fontSize = size;
        Gui::setContentColor(HudColors::white);
        Gui::label(checkInfoPos, std::to_string(car ? car->totalCheckPointEarned : 0) + checkPointText);
        break;
    }
    case GameData::ELIMINATION: {
        // The elimination count and timer are read from the single-player manager. With another
        // kind the cast gives null, so the full field is shown and the warning is left out.
        const auto* single = dynamic_cast<const SinglePlayerCarManger*>(manager);
        const int eliminated = single ? single->numberEliminate : 0;
        drawPositionBlock(GameData::numberPlayers - eliminated);
        // The position block has already undone its turn, so the warning is drawn level.
        if (single && Game::gameState == Game::GAME_STATE::RUNNING && single->getEliminateTime() < 10.0f) {
            tempFontSize = label.fontSize;
            label.fontSize = 30;
            Gui::setContentColor(HudColors::red);
            Gui::label(eliminatePos, HudText::eliminationWarning(single->getEliminateTime()));
            label.fontSize = tempFontSize;
        }
        break;
    }
    }
}

void InfoRenderer::drawCountDown() {
    auto& label = labelStyle();
    label.fontSize = 200;
    tempFont = label.font;
    label.font = menuRenderer->numberFont;
    // Whole seconds since the scene loaded: 0, 1 and 2 give the digits 3, 2 and 1, and second 3
    // gives 0. The narrow "1" at second 2 is moved 25 units right to look centred.
    const int s = static_cast<int>(HudAccess::sceneTime());
    const float x = s == 2 ? 375.0f : 350.0f;
    Gui::label({x, 115, 200, 200}, std::to_string(std::abs(3 - s)));
    label.font = tempFont;
    // Returns to the size last saved by render, so a render must come before the first countdown.
    label.fontSize = fontSize;
}

} // namespace vantorel
