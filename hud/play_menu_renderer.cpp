/*
 * Draws the race controls and turns touches into brake, nitro and steering commands for the main
 * player's car. render() draws and, since a GUI button reports its click as it is drawn, also
 * fires power-ups; getInput() reads the touches separately. The two meet in the marker rectangles,
 * which readTouch() moves and render() draws. The tilt setting is read afresh on each call, but
 * the left brake and nitro pictures move only in changeControl(), so that must run again whenever
 * the setting changes.
 */
#include "hud/play_menu_renderer.hpp"

#include "data/base_power_up.hpp"
#include "data/game_data.hpp"
#include "engine/core/log.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "hud/hud_access.hpp"
#include "hud/hud_colors.hpp"
#include "hud/hud_text.hpp"
#include "hud/info_renderer.hpp"
#include "hud/menu_renderer.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/game.hpp"

namespace vantorel {

namespace {

using engine::Gui;
using engine::Rect;
using engine::TouchPhase;

// A missing picture gives a rectangle of zero width and height at the same place, so the layout
// can be built without it.
Rect sized(float x, float y, const std::shared_ptr<engine::Texture>& t) {
    return {x, y, t ? static_cast<float>(t->width()) : 0.0f, t ? static_cast<float>(t->height()) : 0.0f};
}

} // namespace

PlayMenuRenderer::PlayMenuRenderer(MenuRenderer* menu, Game* game) : BaseMenu(menu, game) {
    // These two calls matter for the size: changeControl() then overwrites x and y but leaves
    // width and height alone, so it must come after them.
    brakePosLeft = sized(10, 330, menu->brakeDown);
    nitroPosLeft = sized(650, 330, menu->nitroDown);
    changeControl();
    brakePosRight = sized(540, 330, menu->brakeDown);
    nitroPosRight = sized(660, 330, menu->nitroDown);
    const float pauseWidth = menu->pauseUp ? static_cast<float>(menu->pauseUp->width()) : 0.0f;
    const float pauseHeight = menu->pauseDown ? static_cast<float>(menu->pauseDown->height()) : 0.0f;
    pauseButton = ImageButton(menu->pauseUp, menu->pauseDown, {0, 0, pauseWidth, pauseHeight});
    // The handler captures this, so the renderer must stay at the same address for as long as the
    // button can be clicked.
    pauseButton.onClick = [this] { onPauseClick(); };
    expose("playMenuRenderer", "pauseButton", pauseButton);
}

// With tilt, one pair is split between the screen edges, brake at 10 and nitro at 650. Without it,
// both stand on the left, nitro outermost at 0 and brake at 120, matching the fixed right pair,
// where nitro at 660 is outermost too.
void PlayMenuRenderer::changeControl() {
    if (HudAccess::controllerTilt()) {
        brakePosLeft.x = 10;
        nitroPosLeft.x = 650;
    } else {
        brakePosLeft.x = 120;
        nitroPosLeft.x = 0;
    }
    brakePosLeft.y = nitroPosLeft.y = 330;
}

// One button serves both ways: it pauses a running race and resumes a paused one. In any other
// state, or without a game, the click is heard but changes nothing.
void PlayMenuRenderer::onPauseClick() {
    HudAccess::playClick(game);
    if (!game) return;
    if (Game::gameState == Game::GAME_STATE::RUNNING)
        game->pauseGame();
    else if (Game::gameState == Game::GAME_STATE::PAUSE)
        game->resumeGame();
}

void PlayMenuRenderer::render() {
    pauseButton.draw();
    const BaseCarController* controller = HudAccess::mainPlayer(game);
    // Automatic steering or a missing car hides the driving controls only; the power-up slots
    // below are still drawn.
    if (!GameData::IsAutoSteer() && controller) {
        const auto& brake = controller->isBrakeUsing() ? menuRenderer->brakeDown : menuRenderer->brakeUp;
        const auto& nitro = controller->isNitroUsing() ? menuRenderer->nitroDown : menuRenderer->nitroUp;
        Gui::drawTexture(brakePosLeft, brake);
        Gui::drawTexture(nitroPosLeft, nitro);
        if (!HudAccess::controllerTilt()) {
            Gui::drawTexture(brakePosRight, brake);
            Gui::drawTexture(nitroPosRight, nitro);
            // The car's own steer value decides which marker shows, while readTouch() decides
            // where it lies. At exactly 0 neither is drawn.
            const float steer = controller->handlingInfo.steer;
            if (steer < 0.0f)
                Gui::drawTexture(leftTouchRect, menuRenderer->touchPosImage);
            else if (steer > 0.0f)
                Gui::drawTexture(rightTouchRect, menuRenderer->touchPosImage);
        }
    }
    updatePowerUp(GameData::firstPowerUp.get(), firstPowerUpRect, menuRenderer->getPowerUpImage(GameData::firstPowerUp.get()));
    updatePowerUp(GameData::secondPowerUp.get(), secondPowerUpRect,
                  menuRenderer->getPowerUpImage(GameData::secondPowerUp.get()));
    updatePowerUp(GameData::thirdPowerUp.get(), thirdPowerUpRect, menuRenderer->getPowerUpImage(GameData::thirdPowerUp.get()));
}

void PlayMenuRenderer::updatePowerUp(BasePowerUp* powerUp, const Rect& powerUpRect,
                                     const std::shared_ptr<engine::Texture>& powerUpImage) {
    // An empty or spent slot shows nothing and takes no click.
    if (!powerUp || powerUp->powerState == BasePowerUp::DISABLE) return;
    // The slot is cut to the remaining share from the top down: at 0.5 a slot 50 high becomes 25
    // and the lower half of the icon disappears. The icon is placed at 0, 0 because positions
    // inside the group count from its corner.
    Rect clip = powerUpRect;
    clip.height *= powerUp->getPercent();
    Gui::beginGroup(clip);
    const Rect icon{0, 0, 50, 50};
    if (GameData::isPowerUsing()) {
        // One power-up at a time: the running one shows, the others wait in grey; no clicks.
        if (powerUp->powerState != BasePowerUp::NOT_ACTIVE) {
            // The result of the button is dropped here and in the grey case, which is what makes
            // the slots ignore clicks.
            Gui::button(icon, powerUpImage);
        } else {
            // The content colour stays set until changed, so it goes back to white before anything
            // else is drawn.
            Gui::setContentColor(HudColors::darkGrey);
            Gui::button(icon, powerUpImage);
            Gui::setContentColor(HudColors::white);
        }
    } else if (Gui::button(icon, powerUpImage) && Game::gameState == Game::GAME_STATE::RUNNING) {
        // The button call stands left of the state test, so the icon is drawn even when the race
        // is not running and only the click is refused.
        BaseCarController* controller = HudAccess::mainPlayer(game);
        if (controller && controller->carData) {
            InfoRenderer& info = *menuRenderer->infoRenderer;
            info.lastPowerUpNotice = HudAccess::sceneTime();
            info.powerUpNotice = HudText::powerUpNotice(powerUp->getPowerUpType(), powerUp->PowerUpItemLevel());
            powerUp->fire(*controller->carData);
        } else {
            engine::Log::warning("Power-up slot: no player car to use it on");
        }
    }
    // Closes the group opened above. The early return for an empty slot comes before beginGroup(),
    // so the pair stays balanced; a return added in between would break that.
    Gui::endGroup();
}

void PlayMenuRenderer::getInput() {
    if (GameData::IsAutoSteer()) return;
    if (HudAccess::controllerTilt())
        readTilt();
    else
        readTouch();
}

void PlayMenuRenderer::readTilt() {
    BaseCarController* controller = HudAccess::mainPlayer(game);
    if (!controller) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const glm::vec2 p = HudAccess::hudPoint(touch.position);
        switch (touch.phase) {
        case TouchPhase::Ended:
            // Raising any finger releases the brake. A finger still held on it brakes again when
            // its own touch is read, later in this loop or in the next frame.
            controller->useBrake(false);
            break;
        case TouchPhase::Canceled:
            break;
        default:
            // With tilt the touch areas are far larger than the pictures: a touch at (100, 350)
            // brakes, one at (600, 350) uses nitro, and one at (400, 350) lies between them and
            // does nothing.
            if (brakeEventPos.contains(p))
                controller->useBrake(true);
            else if (nitroEventPos.contains(p))
                controller->useNitro(true);
            break;
        }
    }
}

void PlayMenuRenderer::readTouch() {
    BaseCarController* controller = HudAccess::mainPlayer(game);
    if (!controller) return;
    for (const engine::Touch& touch : engine::Input::touches()) {
        const glm::vec2 p = HudAccess::hudPoint(touch.position);
        switch (touch.phase) {
        case TouchPhase::Ended:
            controller->useBrake(false);
            // Steering stops only for a finger raised inside a steering area, so letting go of
            // brake or nitro does not straighten the car.
            if (leftTouchPos.contains(p) || rightTouchPos.contains(p)) controller->stopSteer();
            break;
        case TouchPhase::Canceled:
            break;
        default:
            // Pedals and steering are tested separately for each touch, so one finger can steer
            // while another brakes. The steering areas end at y 330 (100 + 230), where the pedal
            // pictures begin.
            if (brakePosLeft.contains(p) || brakePosRight.contains(p))
                controller->useBrake(true);
            else if (nitroPosLeft.contains(p) || nitroPosRight.contains(p))
                controller->useNitro(true);
            if (leftTouchPos.contains(p)) {
                controller->steerLeft();
                // Half of the marker's 100 units is taken off to centre it under the finger: a
                // touch at (150, 200) puts its corner at (100, 150).
                leftTouchRect.x = p.x - 50.0f;
                leftTouchRect.y = p.y - 50.0f;
            } else if (rightTouchPos.contains(p)) {
                controller->steerRight();
                rightTouchRect.x = p.x - 50.0f;
                rightTouchRect.y = p.y - 50.0f;
            }
            break;
        }
    }
}

} // namespace vantorel
