#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class ParticleSystem;
}

namespace vantorel {

// Tyre smoke: switched off when the race starts and never shown.
class SmokeController : public engine::Component {
public:
    std::vector<engine::ParticleSystem*> smoke;

    void start() override;
    void activateSmoke() {}
    void deactivateSmoke() {}
};

} // namespace vantorel
