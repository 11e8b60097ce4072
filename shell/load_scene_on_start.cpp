/*
 * Passes sceneName on in start, so set it before then.
 */
#include "shell/load_scene_on_start.hpp"

#include "engine/core/scene_manager.hpp"

namespace vantorel {

void LoadSceneOnStart::start() { engine::SceneManager::loadScene(sceneName); }

} // namespace vantorel
