/*
 * Maps resource paths to builder functions and runs the matching one to make an object. The map is
 * created on first use, so registration also works from another file's static initialisers.
 */
#include "engine/core/resources.hpp"

#include <map>

#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

std::map<std::string, Resources::PrefabBuilder, std::less<>>& prefabs() {
    static std::map<std::string, Resources::PrefabBuilder, std::less<>> registry;
    return registry;
}

} // namespace

// Registering a path again replaces its builder.
void Resources::registerPrefab(std::string path, PrefabBuilder builder) { prefabs()[std::move(path)] = std::move(builder); }

bool Resources::hasPrefab(std::string_view path) { return prefabs().find(path) != prefabs().end(); }

GameObject* Resources::instantiate(std::string_view path) {
    return instantiate(path, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

GameObject* Resources::instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation) {
    auto it = prefabs().find(path);
    if (it == prefabs().end()) {
        Log::error("unknown prefab '" + std::string(path) + "'");
        return nullptr;
    }
    // Passed on as is, so a null from the builder reaches the caller without a log line.
    return it->second(position, rotation);
}

void Resources::clearForTests() { prefabs().clear(); }

} // namespace engine
