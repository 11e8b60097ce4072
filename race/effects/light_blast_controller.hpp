#pragma once

#include <vector>

#include "engine/core/component.hpp"

namespace engine {
class ParticleSystem;
}

namespace vantorel {

// The flash around a car when it takes a pick-up or passes a check point.
class LightBlastController : public engine::Component {
public:
    static constexpr float kPlaybackSpeed = 5.0f;

    engine::ParticleSystem* lightBlast = nullptr;
    std::vector<engine::ParticleSystem*> lightBlastSystem;

    void start() override;
    // Restarts the flash from its beginning.
    void activateLightBlast();
};

} // namespace vantorel
