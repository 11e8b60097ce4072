#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/routine.hpp"
#include "race/caching_component.hpp"

namespace vantorel {

class Path;

// A traffic vehicle: drives its own waypoint loop at a fixed speed, flat on the ground, and is
// knocked over by the player's car (a bus ignores every collision).
class VehicleController : public CachingComponent {
public:
    static constexpr float DISTANCE_TO_PLAYER = 900.0f;
    static constexpr float POWER = 2000.0f;
    static constexpr float MAX_TURN_DEGREES = 5.0f;   // per physics step
    static constexpr float WHEEL_DEGREES = 40.0f;     // per metre per second, per second

    Path* path = nullptr;
    float speed = 1.0f;         // metres per second
    int currentWaypoint = 0;    // authored as the starting waypoint
    bool isReverse = false;
    bool isBus = false;
    std::vector<engine::GameObject*> wheel;

    void start() override;
    void fixedUpdate() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    // Waits, clears the crash and, after the player's hit, puts the vehicle back on its waypoint.
    engine::Routine resetPos(float waitTime, bool isPlayer);

    const glm::vec3& Velocity() const { return velocity; }
    bool IsCrash() const { return isCrash; }

private:
    // At the x and z of currentWaypoint, height kept, facing along the loop there.
    void placeOnWaypoint();

    glm::vec3 velocity{0.0f};
    bool isCrash = false;
};

} // namespace vantorel
