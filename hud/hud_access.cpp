/*
 * Gathers the null checks and unit conversions that the HUD's screens share. The race lookups
 * build on one another, from game to manager to main player to car data, and a gap at one link
 * comes out as null at the end. The pointers returned are borrowed, not handed over.
 */
#include "hud/hud_access.hpp"

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/graphics.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/sound_manager.hpp"

namespace vantorel {

BaseCarManager* HudAccess::carManager(const Game* game) { return game ? game->carManager.get() : nullptr; }

BaseCarController* HudAccess::mainPlayer(const Game* game) {
    BaseCarManager* manager = carManager(game);
    return manager ? manager->MainPlayer() : nullptr;
}

CarData* HudAccess::playerCarData(const Game* game) {
    BaseCarController* controller = mainPlayer(game);
    return controller ? controller->carData : nullptr;
}

Settings* HudAccess::settings() { return ProfileManager::setttings.get(); }

bool HudAccess::controllerTilt() {
    const Settings* s = settings();
    return s ? s->ControllerTilt() : true;
}

// Without settings this answers false, whereas controllerTilt answers true.
bool HudAccess::isVibrate() {
    const Settings* s = settings();
    return s && s->IsVibrate();
}

int HudAccess::raceState() { return static_cast<int>(Game::gameState); }

float HudAccess::sceneTime() { return engine::Time::timeSinceLevelLoad(); }

void HudAccess::playClick(const Game* game) {
    if (game && game->soundManager) game->soundManager->playClick();
}

void HudAccess::flushStore() { engine::Preferences::store().flush(); }

// Whatever is not a Wi-Fi race is sent to the internet lobby, so callers check for single player
// first.
const char* HudAccess::lobbyScene() { return GameData::isWifiMode ? "WifiGameMenu" : "InternetGameMenu"; }

// Flips y before scaling, because the HUD counts from the top. With a screen 960 high and SCALE
// (0.5, 0.5), the point (400, 960) becomes (200, 0).
glm::vec2 HudAccess::hudPoint(glm::vec2 p) {
    const float height = static_cast<float>(engine::Graphics::screenHeight());
    return {p.x * GameData::SCALE.x, (height - p.y) * GameData::SCALE.y};
}

SavedLabelStyle::SavedLabelStyle() : saved_(engine::Gui::skin().label) {}
SavedLabelStyle::~SavedLabelStyle() { engine::Gui::skin().label = saved_; }

} // namespace vantorel
