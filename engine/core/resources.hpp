#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

class GameObject;

// Prefabs by resource path ("Prefabs/Cars/Audi_R8"): builders that make a fresh object tree.
// A builder places the root at the given pose before adding components, so that their awake
// already sees it.
class Resources {
public:
    using PrefabBuilder = std::function<GameObject*(const glm::vec3& position, const glm::quat& rotation)>;

    static void registerPrefab(std::string path, PrefabBuilder builder);
    static bool hasPrefab(std::string_view path);
    // nullptr (and a log line) for an unknown path.
    static GameObject* instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation);
    static GameObject* instantiate(std::string_view path);
    static void clearForTests();
};

} // namespace engine
