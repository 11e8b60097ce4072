#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/routine.hpp"
#include "engine/physics/ray_scenery_cache.hpp"
#include "race/caching_component.hpp"

namespace engine {
class Rigidbody;
}

namespace vantorel {

class Path;

// A traffic vehicle: drives its own waypoint loop at a fixed speed, flat on the ground, and is
// knocked over by the player's car (a bus ignores every collision).
// Far from every car, a vehicle settled on the road rides the road's height as a kinematic body:
// resting on the road costs contacts every step (two vehicles cost more than all the cars'
// physics), and nothing out there can touch it. It is a full body again before a car arrives.
class VehicleController : public CachingComponent {
public:
    static constexpr float DISTANCE_TO_PLAYER = 900.0f;
    static constexpr float POWER = 2000.0f;
    static constexpr float MAX_TURN_DEGREES = 5.0f;   // per physics step
    static constexpr float WHEEL_DEGREES = 40.0f;     // per metre per second, per second
    // A car within WAKE_RADIUS makes it a full body again; it rests only with none within
    // REST_RADIUS. A car at 450 km/h needs a third of a second to close the wake radius.
    static constexpr float WAKE_RADIUS = 40.0f;
    static constexpr float REST_RADIUS = 50.0f;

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
    // Riding the road's height, out of the contacts (see the class comment).
    bool isResting() const { return resting; }

private:
    // At the x and z of currentWaypoint, height kept, facing along the loop there.
    void placeOnWaypoint();
    // Rests a settled vehicle with no car near, or wakes a resting one a car is coming to.
    void updateResting(engine::Rigidbody& body);
    void wake(engine::Rigidbody& body);
    bool carWithin(const glm::vec3& at, float radius, const engine::Rigidbody& body) const;
    // The height of the ground under `at`, what the vehicle would rest on.
    bool groundBelow(const glm::vec3& at, const engine::Rigidbody& body, float& height) const;

    glm::vec3 velocity{0.0f};
    bool isCrash = false;
    bool resting = false;
    float restHeight = 0.0f; // above the ground, measured when it came to rest
    // The road around the ground ray, which moves on only a little each step.
    mutable engine::RaySceneryCache groundScenery;
};

} // namespace vantorel
