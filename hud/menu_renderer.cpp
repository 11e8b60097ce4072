#include "hud/menu_renderer.hpp"

#include <glm/mat3x3.hpp>

#include "data/base_power_up.hpp"
#include "data/game_data.hpp"
#include "engine/core/format.hpp"
#include "engine/core/log.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/device.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "hud/effect_2d_renderer.hpp"
#include "hud/game_over_menu.hpp"
#include "hud/hud_access.hpp"
#include "hud/info_renderer.hpp"
#include "hud/minimap_renderer.hpp"
#include "hud/multiplayer_list_menu.hpp"
#include "hud/pause_menu.hpp"
#include "hud/play_menu_renderer.hpp"
#include "hud/pre_game_over_menu.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/game.hpp"

namespace vantorel {

namespace {

using engine::Gui;
using State = Game::GAME_STATE;

// What a pass found of the GUI's shared state, put back when the HUD's pass ends so that
// whatever draws after it starts from the same state.
struct GuiStateSnapshot {
    glm::mat3 matrix = Gui::matrix();
    glm::vec4 color = Gui::color();
    glm::vec4 content = Gui::contentColor();
    engine::GuiStyle label = Gui::skin().label;

    void restore() const {
        Gui::setMatrix(matrix);
        Gui::setColor(color);
        Gui::setContentColor(content);
        Gui::skin().label = label;
    }
};

} // namespace

MenuRenderer::MenuRenderer() = default;
MenuRenderer::~MenuRenderer() = default;

void MenuRenderer::start() {
    if (!game) game = engine::GameObject::findObjectOfType<Game>();
    if (!game) engine::Log::error("MenuRenderer: no race driver in the scene; the HUD shows no race");
    buildScreens();
}

void MenuRenderer::buildScreens() {
    // The order matters: the constructors read the settings and draw the tip in this order.
    minimapRenderer = std::make_unique<MinimapRenderer>(this, game);
    playMenuRenderer = std::make_unique<PlayMenuRenderer>(this, game);
    infoRenderer = std::make_unique<InfoRenderer>(this, game);
    effect2DRenderer = std::make_unique<Effect2DRenderer>(this, game);
    gameOverMenu = std::make_unique<GameOverMenu>(this, game);
    pauseMenu = std::make_unique<PauseMenu>(this, game);
    multiplayerListMenu = std::make_unique<MultiplayerListMenu>(this, game);
    preGameOverMenu = std::make_unique<PreGameOverMenu>(this, game);
    lastState_ = static_cast<int>(Game::gameState);
}

void MenuRenderer::update() {
    if (!screensBuilt()) return;
    const State state = Game::gameState;
    // However the pause ended (Resume or the back key), a brake let go while paused was never
    // read: release it, and a finger still holding it presses it again below.
    if (state == State::RUNNING && lastState_ == static_cast<int>(State::PAUSE))
        if (BaseCarController* controller = HudAccess::mainPlayer(game)) controller->useBrake(false);
    lastState_ = static_cast<int>(state);
    if (state == State::RUNNING) playMenuRenderer->getInput();
}

void MenuRenderer::onGUI() {
    const GuiStateSnapshot before;
    // The tilt axis and touch-count readouts are for developers: the debug setting shows them.
    if (engine::Log::debugEnabled()) {
        Gui::label({360, 0, 100, 100}, engine::Format::general(engine::Input::getAxis("Horizontal")));
        Gui::label({360, 100, 100, 100}, std::to_string(engine::Input::touchCount()));
    }

    const float w = static_cast<float>(engine::Graphics::screenWidth());
    const float h = static_cast<float>(engine::Graphics::screenHeight());
    Gui::setMatrix(engine::Canvas::scale({w / 800.0f, h / 480.0f}));
    if (screensBuilt()) drawState();
    before.restore();
}

void MenuRenderer::drawState() {
    switch (Game::gameState) {
    case State::INIT:
        multiplayerListMenu->render();
        break;
    case State::START:
        infoRenderer->render();
        minimapRenderer->render();
        playMenuRenderer->render();
        infoRenderer->drawCountDown();
        break;
    case State::RUNNING:
        effect2DRenderer->render();
        infoRenderer->render();
        minimapRenderer->render();
        playMenuRenderer->render();
        break;
    case State::PAUSE:
        pauseMenu->render();
        break;
    case State::PRE_GAME_OVER:
        if (HudAccess::sceneTime() - lastChangeToPreGameOver <= 0.5f) break;
        [[fallthrough]];
    case State::WIN:
    case State::LOSE:
        if (isNextGUI)
            gameOverMenu->render();
        else
            preGameOverMenu->render();
        break;
    default:
        break;
    }
}

void MenuRenderer::setNitroFlareEffect(float leftX, float leftY, float rightX, float rightY) {
    if (effect2DRenderer) effect2DRenderer->setNitroFlareEffect(leftX, leftY, rightX, rightY);
}

void MenuRenderer::activateBrokenGlassEffect() {
    if (effect2DRenderer) effect2DRenderer->activateBrokenGlassEffect();
    // The device shakes on every hard contact, also while the glass already shows.
    if (HudAccess::isVibrate()) engine::Device::vibrate();
}

void MenuRenderer::setLastDrift() {
    if (infoRenderer) infoRenderer->setLastDrift();
}

void MenuRenderer::setLastFly() {
    if (infoRenderer) infoRenderer->setLastFly();
}

void MenuRenderer::changeControl() {
    if (playMenuRenderer) playMenuRenderer->changeControl();
}

MenuRenderer::TexturePtr MenuRenderer::getPowerUpImage(const BasePowerUp* powerUp) const {
    if (powerUp) {
        const int kind = static_cast<int>(powerUp->getPowerUpType());
        const int rank = powerUp->PowerUpItemLevel();
        if (kind >= 0 && kind < 6 && rank >= 0 && rank < 5) return powerUpItem[kind * 5 + rank];
    }
    return powerUpItem[0];
}

} // namespace vantorel
