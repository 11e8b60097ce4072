#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/core/component.hpp"

namespace engine {
class Material;
}

namespace vantorel {

// The police car's flashing lights: each lamp fades and restarts every 0.6 s with its halo lit
// for the first half; red runs half a cycle behind blue.
class PoliceLightEffectController : public engine::Component {
public:
    std::shared_ptr<engine::Material> redLight, blueLight;
    engine::GameObject* redHalo = nullptr;
    engine::GameObject* blueHalo = nullptr;
    glm::vec4 redLightColor{0.7f, 0.0f, 0.0f, 1.0f};
    glm::vec4 blueLightColor{0.0f, 0.0f, 1.0f, 1.0f};

    void start() override;
    void update() override;
};

} // namespace vantorel
