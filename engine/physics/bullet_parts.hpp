#pragma once

// Internal to engine/physics: the Bullet objects of the world and conversions.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/body_solver.hpp"
#include "engine/physics/dynamics_world.hpp"
#include "engine/physics/moving_leaves.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/neighbour_broadphase.hpp"
#include "engine/physics/physics.hpp"

namespace engine {

inline btVector3 toBt(const glm::vec3& v) { return {v.x, v.y, v.z}; }
inline glm::vec3 toGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline glm::quat toGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform toBt(const glm::vec3& p, const glm::quat& q) { return btTransform(toBt(q), toBt(p)); }

// Layer matrix and body rules decide which Bullet objects may touch at all.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
};

// A race keeps a few dozen contact manifolds and collision algorithms alive at once; Bullet's
// default pools of 4096 each are 4 MB written through when the world is made. Past its pools
// Bullet takes them from the heap.
inline btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 512;
    return info;
}

struct BulletParts {
    btDefaultCollisionConfiguration config{poolSizes()};
    btCollisionDispatcher dispatcher{&config};
    NeighbourBroadphase broadphase;
    BodySolver solver;
    DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    MovingLeaves movingLeaves;
};

} // namespace engine

namespace engine {

struct RaycastHit;
class RaySceneryCache;
class Rigidbody;

// The ray query without bringing the world up to date first (inside a step).
bool castRay(BulletParts& bt, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, bool hitTriggers, const Rigidbody* ignoreBody);

// Solid objects whose boxes meet a box (layer mask, no triggers, one body left out), in creation
// order: the candidates of several short rays in one query. The scenery comes through `near`
// when given.
void solidObjectsIn(BulletParts& bt, const glm::vec3& lo, const glm::vec3& hi, int layerMask, const Rigidbody* ignoreBody,
                    std::vector<const btCollisionObject*>& out, RaySceneryCache* near = nullptr);
// The ray query against those candidates only.
bool castRayAgainst(const std::vector<const btCollisionObject*>& candidates, const glm::vec3& origin,
                    const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask, const Rigidbody* ignoreBody);
// Up to MeshCollider::kRays of those queries at once (a body's wheels), each answered just as
// castRayAgainst answers it; found[i] says whether hits[i] was filled.
void castRaysAgainst(const std::vector<const btCollisionObject*>& candidates, const Ray* rays, int count,
                     int layerMask, const Rigidbody* ignoreBody, RaycastHit* hits, bool* found);

} // namespace engine
