#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.hpp"

namespace engine {
class ParticleSystem;
}

namespace vantorel {

// The exhaust flames of a car: element 0 the left exhaust, element 1 the right.
class NitroController : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> nitro;

    void awake() override;
    void start() override;

    void activateNitro();
    void deactivateNitro();
    // Off and emptied of flames.
    void clearAllNitro();
    // World positions of the exhausts (the car's own when it has none).
    glm::vec3 getLeftNitro() const;
    glm::vec3 getRightNitro() const;
};

} // namespace vantorel
