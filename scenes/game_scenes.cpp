/*
 * Registers the splash scene under kFirstScene, with a builder that creates one object carrying a
 * Splash component, then has each group of scenes register its own and the car templates their
 * prefabs; no scene is built by the registering itself.
 */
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
}

} // namespace vantorel
