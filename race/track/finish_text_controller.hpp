#pragma once

#include "engine/core/routine.hpp"
#include "race/caching_component.hpp"

namespace vantorel {

// One letter of the finish text: the player's car smashes it with a blast; anything else but
// the ground knocks it over quietly. Either way it is gone 3 s later.
class FinishTextController : public CachingComponent {
public:
    static constexpr float RADIUS = 30.0f;
    static constexpr float POWER = 2000.0f;
    static constexpr float UPWARDS_MODIFIER = 10.0f;
    static constexpr float REMOVE_SECONDS = 3.0f;

    void onCollisionEnter(const engine::Collision& collision) override;

    // Removes the letter from the scene 3 s later.
    engine::Routine selfDestruct();

    bool IsCollision() const { return isCollision; }

private:
    bool isCollision = false;
};

} // namespace vantorel
