#pragma once

#include <memory>
#include <string>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "hud/base_menu.hpp"
#include "hud/image_button.hpp"
#include "hud/three_state_button.hpp"
#include "hud/toggle_button.hpp"

namespace vantorel {

// The screen of the PAUSE state: resume, retry and quit; the volumes, sensitivity, vibration,
// quality and steering settings, each written into the settings at once; and a header with the
// player, the track, the mode and the level's bonus missions.
class PauseMenu : public BaseMenu {
public:
    PauseMenu(MenuRenderer* menuRenderer, Game* game);

    void render() override;

    void continueOnClick();
    void restartOnClick();
    void mainMenuOnClick();
    void vibrateOn();
    void vibrateOff();
    void changeState(int state);
    void tiltOn();
    void touchOn();
    void nextVibrate();
    void prevVibrate();
    void nextQuality();
    void prevQuality();

    engine::Rect settingsPos{0, 0, 800, 480};
    engine::Rect header{0, 0, 800, 26};
    engine::Rect playerName{10, 0, 200, 100};
    engine::Rect starRect{220, 0, 200, 100};
    engine::Rect moneyRect{400, 0, 200, 100};
    engine::Rect mapName{600, -3, 200, 100};
    engine::Rect gameMode{50, 48, 200, 100};
    engine::Rect firstMissionPos{250, 48, 300, 100};
    engine::Rect secondMissionPos{550, 48, 300, 100};
    engine::Rect firstMissionStarPos{456, 48, 23, 23};
    engine::Rect secondMissionStarPos{765, 48, 23, 23};
    std::string firstMission, secondMission;

    engine::Rect musicPos{236, 150, 340, 16};
    engine::Rect musicPosFrame{236, 154, 0, 12};
    engine::Rect soundPos{236, 218, 340, 16};
    engine::Rect soundPosFrame{236, 222, 0, 12};
    engine::Rect sensitivityPos{236, 288, 340, 16};
    engine::Rect sensitivityPosFrame{236, 290, 0, 12};
    engine::GuiStyle slider, thumb;

    ToggleButton vibrateButton;
    ThreeStateButton qualityButton;
    ToggleButton tiltButton;
    ToggleButton touchButton;
    ImageButton continueButton;
    ImageButton restartButton;
    ImageButton mainMenuButton;
    ImageButton nextVibrateButton;
    ImageButton prevVibrateButton;
    ImageButton nextQualityButton;
    ImageButton prevQualityButton;

    int fontSize = 0;
    std::shared_ptr<const engine::GuiFont> tempFont;

    // A scene change has been asked for: the other way out does nothing from then on.
    bool leaving() const { return leaving_; }

private:
    void drawSettingBars();
    void drawSliders();
    void drawHeader();

    bool leaving_ = false;
};

} // namespace vantorel
