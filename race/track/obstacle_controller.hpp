#pragma once

#include <glm/vec3.hpp>

#include "engine/core/routine.hpp"
#include "race/caching_component.hpp"

namespace vantorel {

class Game;

// A destructible obstacle: the first car to hit it blows it and its neighbours away and it is
// removed; anything but the ground removes it quietly.
class ObstacleController : public CachingComponent {
public:
    static constexpr float RADIUS = 5.0f;
    static constexpr float POWER = 2500.0f;
    static constexpr float UPWARDS_MODIFIER = 10.0f;

    void start() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Removes the obstacle from the scene after time seconds of game time.
    engine::Routine selfDestruct(float time);

    bool IsCollision() const { return isCollision; }

private:
    bool isCollision = false;
    Game* game = nullptr;
};

// Pushes every body with a collider within radius of center once, with power times mass of
// the pushing object, however many of its colliders are in reach.
void explodeAround(const glm::vec3& center, float radius, float force, float upwardsModifier);

} // namespace vantorel
