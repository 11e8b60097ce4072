#pragma once

#include <memory>
#include <string>
#include <vector>

#include "data/base_power_up.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/gui/gui_driver.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "hud/hud_controls.hpp"
#include "hud/menu_renderer.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/drivers/player_car_controller.hpp"
#include "tests/race/race_fixture.hpp"

namespace vantorel::fixtures {

// A power-up whose kind, rank and share of time left the test sets; it counts its uses.
class TestPowerUp : public BasePowerUp {
public:
    TestPowerUp(POWER_UP_TYPE kind, int rank) : kind_(kind) { powerUpItemLevel = rank; }
    std::string ToString() const override { return "test"; }
    float getPercent() const override { return percent; }
    void usePowerUp(CarData&) override {
        ++uses;
        powerState = ACTIVATING;
    }
    void endPowerUpDuration(CarData&) override {}
    POWER_UP_TYPE getPowerUpType() const override { return kind_; }

    float percent = 1.0f;
    int uses = 0;

private:
    POWER_UP_TYPE kind_;
};

// The race scene of RaceTest with the HUD on the race driver's object, on an 800 x 480 null
// screen, every HUD picture a plain one named after its field.
class HudTest : public RaceTest {
protected:
    HudTest() {
        // Touches of an earlier test must not linger.
        engine::Input::resetForTests();
        auto input = std::make_unique<engine::ScriptedInput>();
        keys = input.get();
        engine::Input::install(std::move(input));
        engine::Gui::resetForTests();
        engine::Gui::install();
        engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
        HudControls::resetForTests();
        engine::Time::setTimeScale(1.0f);
    }
    ~HudTest() override {
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::Graphics::install(nullptr);
        HudControls::resetForTests();
        engine::Time::setTimeScale(1.0f);
    }

    static std::shared_ptr<engine::Texture> picture(const std::string& name, int w, int h) {
        return engine::Texture::create(engine::Image(w, h, {255, 255, 255, 255}), name);
    }

    static void fillArt(MenuRenderer& m) {
        auto bold = std::make_shared<engine::GuiFont>();
        bold->face = engine::FontStyle::Bold;
        m.numberFont = bold;
        m.textFont = std::make_shared<engine::GuiFont>();
        m.miniMap = picture("miniMap", 100, 100);
        m.minimapBackground = picture("minimapBackground", 150, 140);
        m.playerIndicator = picture("playerIndicator", 12, 12);
        m.enemyIndicator = picture("enemyIndicator", 8, 8);
        m.policeIndicator = picture("policeIndicator", 12, 12);
        m.brakeUp = picture("brakeUp", 110, 110);
        m.brakeDown = picture("brakeDown", 110, 110);
        m.nitroUp = picture("nitroUp", 110, 110);
        m.nitroDown = picture("nitroDown", 110, 110);
        m.pauseUp = picture("pauseUp", 56, 30);
        m.pauseDown = picture("pauseDown", 50, 32);
        m.touchPosImage = picture("touchPosImage", 100, 100);
        m.topMenu = picture("topMenu", 500, 64);
        m.nitroBar = picture("nitroBar", 500, 64);
        m.flareEffect = picture("flareEffect", 48, 48);
        m.brokenGlass = picture("brokenGlass", 640, 400);
        for (int i = 0; i < MenuRenderer::POWER_UP_ICON_COUNT; ++i)
            m.powerUpItem[i] = picture("powerUp" + std::to_string(i), 50, 50);
        m.settingsFrame = picture("settingsFrame", 800, 480);
        m.header = picture("header", 800, 26);
        m.bar = picture("bar", 8, 12);
        for (auto* t : {&m.low, &m.medium, &m.high, &m.onButton, &m.offButton}) *t = picture("", 100, 50);
        m.low->setName("low");
        m.medium->setName("medium");
        m.high->setName("high");
        m.onButton->setName("onButton");
        m.offButton->setName("offButton");
        m.tiltOn = picture("tiltOn", 144, 120);
        m.tiltOff = picture("tiltOff", 144, 120);
        m.touchOn = picture("touchOn", 144, 120);
        m.touchOff = picture("touchOff", 144, 120);
        m.resumeUp = picture("resumeUp", 152, 48);
        m.resumeDown = picture("resumeDown", 152, 48);
        m.retryUp = picture("retryUp", 152, 48);
        m.retryDown = picture("retryDown", 152, 48);
        m.quitRaceUp = picture("quitRaceUp", 152, 48);
        m.quitRaceDown = picture("quitRaceDown", 152, 48);
        m.settingNext = picture("settingNext", 152, 48);
        m.settingNextUp = picture("settingNextUp", 152, 48);
        m.settingDown = picture("settingDown", 152, 48);
        m.settingDownUp = picture("settingDownUp", 152, 48);
        m.preGameOverImage = picture("preGameOverImage", 800, 328);
        m.timeTrialFrame = picture("timeTrialFrame", 800, 328);
        m.gameOverFrame = picture("gameOverFrame", 800, 328);
        m.winGameImage = picture("winGameImage", 150, 33);
        m.loseGameImage = picture("loseGameImage", 138, 33);
        m.starImage = picture("starImage", 45, 45);
        m.restartUp = picture("restartUp", 200, 50);
        m.restartDown = picture("restartDown", 200, 50);
        m.nextUp = picture("nextUp", 200, 50);
        m.nextDown = picture("nextDown", 200, 50);
    }

    // The race driver with the HUD beside it; both start in the first frame.
    MenuRenderer* addHud() {
        addGame();
        hud = gameObject->addComponent<MenuRenderer>();
        fillArt(*hud);
        hud->game = game;
        game->menuRenderer = hud;
        return hud;
    }

    // Released from the grid with the HUD: RUNNING. The player's car gets its driver, which
    // its switched-off vehicle model would make.
    void startRaceWithHud() {
        addHudOnTheGrid();
        frames(94);
        ASSERT_EQ(Game::gameState, Game::GAME_STATE::RUNNING);
    }

    // The first frame of the race scene, in START: the cars stand on the grid.
    void addHudOnTheGrid() {
        addHud();
        frames(1);
        CarData* data = car(0)->getComponent<CarData>();
        auto driver = std::make_unique<PlayerCarController>(data);
        driver->game = game;
        data->carController = std::move(driver);
    }

    // The draws of the next frame's repaint.
    std::vector<engine::GuiDraw> drawnFrame() {
        engine::Gui::setRecording(true);
        frames(1);
        return engine::Gui::recordedDraws();
    }
    static std::vector<std::string> texts(const std::vector<engine::GuiDraw>& draws) {
        std::vector<std::string> out;
        for (const auto& d : draws)
            if (!d.text.empty()) out.push_back(d.text);
        return out;
    }
    static const engine::GuiDraw* find(const std::vector<engine::GuiDraw>& draws, const std::string& textOrTexture) {
        for (const auto& d : draws)
            if (d.text == textOrTexture || d.texture == textOrTexture) return &d;
        return nullptr;
    }
    static int count(const std::vector<engine::GuiDraw>& draws, const std::string& texture) {
        int n = 0;
        for (const auto& d : draws) n += d.texture == texture ? 1 : 0;
        return n;
    }

    // A tap of the mouse in the HUD frame: through the GUI passes and, as finger 0, the touches.
    void tap(glm::vec2 p) {
        engine::GuiDriver::tap(p);
    }
    // A finger held at a HUD point (screen pixels from the bottom-left, as touches are).
    static glm::vec2 screenPoint(glm::vec2 hud) { return {hud.x, 480.0f - hud.y}; }

    BaseCarController& player() { return *game->carManager->MainPlayer(); }

    MenuRenderer* hud = nullptr;
};

} // namespace vantorel::fixtures
