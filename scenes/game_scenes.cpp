#include "scenes/game_scenes.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/loading_scenes.hpp"
#include "scenes/menu_scenes.hpp"
#include "scenes/player_scenes.hpp"
#include "scenes/reward_scenes.hpp"
#include "scenes/shop_scenes.hpp"
#include "scenes/track_scenes.hpp"
#include "shell/splash.hpp"

namespace vantorel {
namespace {

void buildSplash() { engine::GameObject::create("Splash")->addComponent<Splash>(); }

// Screens without a header whose content is still to come: reachable by name so that the scene
// flow works end to end, showing nothing yet.
constexpr const char* kBlankScreensToCome[] = {"MainMenu"};

} // namespace

void registerGameScenes() {
    engine::SceneManager::registerScene(kFirstScene, buildSplash);
    registerLoadingScenes();
    registerTrackScenes();
    CarTemplates::registerPrefabs();
    registerMenuScenes();
    registerRewardScenes();
    registerShopScenes();
    registerPlayerScenes();
    registerScreensToCome();
    for (const char* name : kBlankScreensToCome)
        if (!engine::SceneManager::hasScene(name)) engine::SceneManager::registerScene(name, [] {});
}

} // namespace vantorel
