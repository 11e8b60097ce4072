/*
 * Stores named properties in flat lists searched from the front. Setters overwrite an existing
 * entry or append one, so a name occurs at most once per list. Vectors and floats are separate
 * lists, and the same name may be in both.
 */
#include "engine/render/material.hpp"

#include <atomic>

namespace engine {

// Atomic, so materials made on different threads still get distinct ids; the first is 1.
static std::uint64_t nextMaterialId() {
    static std::atomic<std::uint64_t> counter{0};
    return ++counter;
}

Material::Material(std::string name, ShaderKind shader) : name_(std::move(name)), id_(nextMaterialId()), shader_(shader) {}

std::shared_ptr<Material> Material::clone(std::string name) const {
    // The copy constructor also copies the id, so a new one must be assigned below. The main
    // texture stays shared with the source.
    auto copy = std::make_shared<Material>(*this);
    copy->name_ = std::move(name);
    copy->id_ = nextMaterialId();
    return copy;
}

glm::vec4 Material::getColor(std::string_view name) const {
    for (const auto& [key, value] : vectors_)
        if (key == name) return value;
    // An unset colour reads white so that an untinted material draws as its texture.
    return name == "_Color" ? glm::vec4(1.0f) : glm::vec4(0.0f);
}

void Material::setVector(std::string_view name, const glm::vec4& value) {
    for (auto& [key, v] : vectors_)
        if (key == name) {
            v = value;
            return;
        }
    vectors_.emplace_back(std::string(name), value);
}

void Material::setFloat(std::string_view name, float value) {
    for (auto& [key, v] : floats_)
        if (key == name) {
            v = value;
            return;
        }
    floats_.emplace_back(std::string(name), value);
}

float Material::getFloat(std::string_view name) const {
    for (const auto& [key, value] : floats_)
        if (key == name) return value;
    return 0.0f;
}

// Tells whether a value was stored: an unset "_Color" reads white but is not reported here.
bool Material::hasProperty(std::string_view name) const {
    for (const auto& kv : vectors_)
        if (kv.first == name) return true;
    for (const auto& kv : floats_)
        if (kv.first == name) return true;
    return false;
}

} // namespace engine
