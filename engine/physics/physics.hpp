#pragma once

#include <limits>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/force_mode.hpp"
#include "engine/physics/raycast_hit.hpp"

namespace engine {

class Collider;
class RaySceneryCache;
class Rigidbody;

// A ray for the queries that take several at once.
struct Ray {
    glm::vec3 origin, direction;
    float maxDistance;
};

// Scene queries and world settings. The world steps once per fixed step of the frame loop (the
// FixedStep hook), then delivers the contact and trigger callbacks of that step: enter when a
// pair starts touching, stay each step after while either side moves (a sleeping pair is
// quiet), exit when it stops; pairs are delivered in the order the colliders were created.
class Physics {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = -1;

    static glm::vec3 gravity();
    static void setGravity(const glm::vec3& gravity);

    // The collision matrix: colliders on two layers that ignore each other neither touch nor
    // report contacts (triggers included).
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
    // Layers that collide with `layer`, as a mask.
    static int collisionMask(int layer);

    // What QueryTriggerInteraction::UseGlobal means; false unless set.
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool hit);

    // The nearest collider on the ray within maxDistance whose object's layer is in layerMask;
    // colliders of ignoreBody are passed over.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                        const Rigidbody* ignoreBody = nullptr);
    // The same answer, the scenery around the ray kept in `near` for the caller's next ray.
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                        int layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignoreBody,
                        RaySceneryCache& near);
    static bool raycast(const glm::vec3& origin, const glm::vec3& direction,
                        float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Up to 32 rays on one mask (a driver looking ahead three ways): bit i of the answer and
    // hits[i] are what raycast gives ray i alone. Rays for bodies' layers only go through the
    // bodies together.
    static unsigned raycast(std::span<const Ray> rays, RaycastHit* hits, int layerMask,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                            const Rigidbody* ignoreBody = nullptr);

    // Colliders touching or inside the sphere, in creation order.
    static std::vector<Collider*> overlapSphere(const glm::vec3& center, float radius, int layerMask = AllLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal,
                                                const Rigidbody* ignoreBody = nullptr);

    // Whether a body with a collider on layerMask (ignoreBody left out) has its centre of mass
    // within radius: a cheap nearness test, not a shape overlap.
    static bool bodyWithin(const glm::vec3& center, float radius, int layerMask, const Rigidbody* ignoreBody = nullptr);

    // Brings every collider to its transform at once. Bodies follow theirs every step; static
    // colliders moved by code follow within a few steps unless this is called.
    static void syncTransforms();
    // Builds the colliders and bodies added or changed since the world was last brought up to
    // date, as every query does first. Where they are built from depends on when that happens,
    // so a caller that leaves out its queries calls this in their place to keep the race as it is.
    static void buildPending();

    // One physics step of the given length outside the frame loop (benchmarks, tools); the frame
    // loop calls it with the fixed step.
    static void simulate(float step);

    // Gravity, collision matrix and trigger setting back to their defaults.
    static void resetSettingsForTests();
};

} // namespace engine
