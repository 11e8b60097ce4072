/*
 * Creates a loader object on first use and runs scene loads on it as coroutines. The object is
 * kept across loads, so the routine's host is not removed by the scene change it asks for.
 */
#include "shell/network_level_loader.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"

namespace vantorel {
namespace {

engine::Ref<NetworkLevelLoader>& instance() {
    static engine::Ref<NetworkLevelLoader> ref;
    return ref;
}

} // namespace

NetworkLevelLoader* NetworkLevelLoader::Instance() {
    if (NetworkLevelLoader* existing = instance().get()) return existing;
    engine::GameObject* object = engine::GameObject::create("_networkLevelLoader");
    engine::GameObject::dontDestroyOnLoad(object);
    instance() = engine::Ref<NetworkLevelLoader>(object->addComponent<NetworkLevelLoader>());
    return instance().get();
}

void NetworkLevelLoader::LoadLevel(const std::string& levelName, int /*prefix*/) {
    // Ends an earlier load routine that is still waiting out its frames, so at most one runs.
    stopAllCoroutines();
    startCoroutine(loadLevel(levelName));
}

// Takes the name by value, so the coroutine owns its copy.
engine::Routine NetworkLevelLoader::loadLevel(std::string levelName) {
    engine::SceneManager::loadScene(levelName);
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

void NetworkLevelLoader::resetForTests() { instance().reset(); }

} // namespace vantorel
