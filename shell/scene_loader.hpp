#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// Controller of the "Loading" scene: loads the race scene in `scene` in the background and
// meanwhile shows a loading picture, the race's mode, track and bonus missions, the level's
// stars and a tip.
class SceneLoader : public engine::Component {
public:
    static std::string scene;
    static bool isLoadMultiplayerScene;
    static int prefix;

    // Where the screen goes when `scene` names no registered scene.
    static constexpr const char* kFallbackScene = "MainMenu";

    // One of the gameplay tips, drawn uniformly.
    static std::string getTip();
    // Whether the name is one of the eight track scenes.
    static bool isTrackScene(std::string_view name);
    static void resetForTests();

    // Mode panels by index: 0 Classic, 1 Elimination, 2 Check point, 3 Time trial.
    static constexpr int MODE_PANEL_COUNT = 4;
    static constexpr const char* MODE_PANEL_NAMES[MODE_PANEL_COUNT] = {"classicPanel", "eliminationPanel",
                                                                        "checkPointPanel", "timeTrialPanel"};
    // The pictures are the children of this control, one of them shown.
    static constexpr const char* LOADING_PICTURES = "loading";

    std::vector<engine::Control*> loading;
    std::vector<engine::Control*> gameModePanel;
    engine::Label* gameModeName = nullptr;
    engine::Label* gameModeDesc = nullptr;
    engine::Label* mapName = nullptr;
    engine::Label* mission_1 = nullptr;
    engine::Label* mission_2 = nullptr;
    engine::Label* classicLaps = nullptr;
    engine::Label* classicOpponents = nullptr;
    engine::Label* checkPointsOpponents = nullptr;
    engine::Label* checkPointsLaps = nullptr;
    engine::Label* checkPoints = nullptr;
    engine::Label* eliminationOpponents = nullptr;
    engine::Label* timeTrial_1 = nullptr;
    engine::Label* timeTrial_2 = nullptr;
    engine::Label* timeTrial_3 = nullptr;
    engine::Label* tip = nullptr;
    engine::Control* starMain_1 = nullptr;
    engine::Control* starMain_2 = nullptr;
    engine::Control* starMain_3 = nullptr;
    engine::Control* starMission_1 = nullptr;
    engine::Control* starMission_2 = nullptr;

    // Takes every control from the screen's layout by name; a missing or mistyped one is an
    // error of the layout (logged and listed), and a detached stand-in takes its place.
    void bindControls(engine::UiLayout& layout);

    void start() override;

private:
    void showLoadingPicture();
    void fillRaceInformation();
    void tintStars();
};

} // namespace vantorel
