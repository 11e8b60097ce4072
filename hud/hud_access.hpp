#pragma once

#include <glm/vec2.hpp>

#include "engine/gui/gui_style.hpp"

namespace vantorel {

class BaseCarController;
class BaseCarManager;
class CarData;
class Game;
class Settings;

// What the HUD's screens read of the race and the stores, each null when the race lacks it.
struct HudAccess {
    static BaseCarManager* carManager(const Game* game);
    static BaseCarController* mainPlayer(const Game* game);
    static CarData* playerCarData(const Game* game);
    static Settings* settings();
    // Tilt steering; the stored default (tilt) when there are no settings.
    static bool controllerTilt();
    static bool isVibrate();
    static int raceState();
    // The scene clock: seconds since the race scene loaded, scaled.
    static float sceneTime();
    static void playClick(const Game* game);
    static void flushStore();
    // Where a networked race goes back to.
    static const char* lobbyScene();
    // A screen point (pixels, origin bottom-left) in the HUD frame, as the touches enter it.
    static glm::vec2 hudPoint(glm::vec2 screenPoint);
};

// The GUI's label style as it was, put back when this goes out of scope.
class SavedLabelStyle {
public:
    SavedLabelStyle();
    ~SavedLabelStyle();
    SavedLabelStyle(const SavedLabelStyle&) = delete;
    SavedLabelStyle& operator=(const SavedLabelStyle&) = delete;

private:
    engine::GuiStyle saved_;
};

} // namespace vantorel
