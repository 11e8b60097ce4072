/*
 * Registers one loader per map and assembles a race scene when its loader runs. The track comes
 * first, because without a valid one no driver is made; then come the camera rig, the driver with
 * its references, the HUD and the car paint.
 */
#include "scenes/track_scenes.hpp"

#include <string>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/render/camera.hpp"
#include "race/game.hpp"
#include "race/track/map.hpp"
#include "scenes/race_camera_rig.hpp"
#include "scenes/race_hud_builder.hpp"
#include "scenes/track_builder.hpp"
#include "shop/change_car_color.hpp"

namespace vantorel {
namespace {
// Indexed by GameData's map number, so the order must match getMapPath() and there must be a name
// for each index below MAP_COUNT.
constexpr const char* kMapNames[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
} // namespace

Game* buildRaceScene(const std::string& mapName) {
    Map* map = TrackBuilder::buildScene(mapName);
    if (!map) {
        engine::Log::error("Race scene " + mapName + ": no valid track, so no race");
        return nullptr;
    }
    engine::GameObject* gameObject = engine::GameObject::create("Game");
    engine::GameObject* cameraObject = engine::GameObject::findWithTag("MainCamera");
    // The rig is built even when no main camera is found; it then receives null.
    const RaceCameraRig rig =
        buildRaceCameraRig(gameObject, cameraObject ? cameraObject->getComponent<engine::Camera>() : nullptr);
    // The driver starts after every reference is set: its start spawns the cars.
    Game* game = gameObject->addComponent<Game>();
    game->map = map;
    game->autoCam = rig.autoCam;
    game->handHeldCam = rig.handHeldCam;
    game->soundManager = rig.soundManager;
    game->trailController = rig.trailController;
    game->environmentEffectController = rig.environmentEffects;
    buildRaceHud(gameObject, game);
    // After the driver, whose start spawns the player's car: its own paint in its stored colour.
    gameObject->addComponent<ChangeCarColor>();
    return game;
}

void registerTrackScenes() {
    for (int m = 0; m < GameData::MAP_COUNT; ++m) {
        const std::string name = kMapNames[m];
        // The name is captured by value because the loader runs after this loop's string is gone.
        engine::SceneManager::registerScene(GameData::getMapPath(m), [name] { buildRaceScene(name); });
    }
}

} // namespace vantorel
