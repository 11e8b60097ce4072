#pragma once

#include <array>
#include <memory>

#include "engine/core/component.hpp"
#include "engine/gui/gui_skin.hpp"
#include "engine/render/texture.hpp"
#include "race/race_hud.hpp"

namespace vantorel {

class BasePowerUp;
class Effect2DRenderer;
class Game;
class GameOverMenu;
class InfoRenderer;
class MinimapRenderer;
class MultiplayerListMenu;
class PauseMenu;
class PlayMenuRenderer;
class PreGameOverMenu;

// The race HUD: holds every picture and font it draws, builds its eight screens when the race
// scene starts, reads the driving controls each frame while the race runs, and draws the
// screens of the race state in each GUI pass, in the 800 x 480 HUD frame.
class MenuRenderer : public engine::Component, public RaceHud {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    static constexpr int POWER_UP_ICON_COUNT = 30;

    MenuRenderer();
    ~MenuRenderer() override;

    // ---- pictures and fonts, set by the scene ----
    std::shared_ptr<const engine::GuiFont> numberFont, textFont;
    TexturePtr miniMap, minimapBackground, playerIndicator, enemyIndicator, policeIndicator;
    TexturePtr brakeUp, brakeDown, nitroUp, nitroDown, pauseUp, pauseDown, touchPosImage;
    TexturePtr topMenu, nitroBar;
    TexturePtr flareEffect, brokenGlass;
    std::array<TexturePtr, POWER_UP_ICON_COUNT> powerUpItem{};
    TexturePtr settingsFrame, header, bar;
    std::shared_ptr<engine::GuiSkin> skin;
    TexturePtr low, medium, high, onButton, offButton, touchOn, touchOff, tiltOn, tiltOff;
    TexturePtr resumeUp, resumeDown, retryUp, retryDown, quitRaceUp, quitRaceDown;
    TexturePtr settingNext, settingNextUp, settingDown, settingDownUp;
    TexturePtr preGameOverImage, timeTrialFrame, gameOverFrame, winGameImage, loseGameImage, starImage;
    TexturePtr restartUp, restartDown, nextUp, nextDown;
    TexturePtr mainMenuUp, mainMenuDown; // set by the scene, never drawn

    // ---- the eight screens, built when the race scene starts ----
    std::unique_ptr<MinimapRenderer> minimapRenderer;
    std::unique_ptr<PlayMenuRenderer> playMenuRenderer;
    std::unique_ptr<InfoRenderer> infoRenderer;
    std::unique_ptr<Effect2DRenderer> effect2DRenderer;
    std::unique_ptr<GameOverMenu> gameOverMenu;
    std::unique_ptr<PauseMenu> pauseMenu;
    std::unique_ptr<MultiplayerListMenu> multiplayerListMenu;
    std::unique_ptr<PreGameOverMenu> preGameOverMenu;

    Game* game = nullptr;
    // Scene clock at which the race entered PRE_GAME_OVER.
    float lastChangeToPreGameOver = 0.0f;

    bool IsNextGUI() const { return isNextGUI; }
    void IsNextGUI(bool value) { isNextGUI = value; }

    // ---- engine hooks ----
    void start() override;
    void update() override;
    void onGUI() override;

    // ---- entry points of the race ----
    void setNitroFlareEffect(float leftX, float leftY, float rightX, float rightY) override;
    void activateBrokenGlassEffect() override;
    void setLastDrift() override;
    void setLastFly() override;
    void setLastChangeToPreGameOver(float sceneTime) override { lastChangeToPreGameOver = sceneTime; }
    float getLastChangeToPreGameOver() const override { return lastChangeToPreGameOver; }

    // The pause screen switched between tilt and touch steering.
    void changeControl();
    // The icon of a power-up by kind and rank; icon 0 for anything outside the table.
    TexturePtr getPowerUpImage(const BasePowerUp* powerUp) const;

    // Builds the screens (the scene-start sequence); start() calls it once.
    void buildScreens();
    bool screensBuilt() const { return minimapRenderer != nullptr; }

private:
    void drawState();

    bool isNextGUI = false;
    int lastState_ = -1; // the race state of the last frame step
};

} // namespace vantorel
