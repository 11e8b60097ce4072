#include "engine/physics/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/ray_box_lanes.hpp"
#include "engine/physics/ray_scenery_cache.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/rounded_box_ray.hpp"
#include "engine/physics/segment_box.hpp"

namespace engine {
namespace {

// Rays up to this long look up their candidates box by box rather than walk the world's tree.
constexpr float kShortRay = 64.0f;

bool hitsTriggers(QueryTriggerInteraction q) {
    if (q == QueryTriggerInteraction::UseGlobal) return physicsSettings().queriesHitTriggers;
    return q == QueryTriggerInteraction::Collide;
}

// The exact test on one collider, after objectMayPass has let its object through. A body's object
// carries the layers of all its colliders: with children on layers 0 and 3 it passes the mask 1 <<
// 3, and a hit on the layer 0 child is refused only here.
bool accepts(const Collider* c, int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    if (!c) return false;
    if (c->isTrigger() && !hitTriggers) return false;
    if (ignoreBody && c->attachedRigidbody() == ignoreBody) return false;
    const int layer = c->gameObject().layer();
    return layer >= 0 && layer < 32 && (static_cast<std::uint32_t>(layerMask) & (1u << layer));
}

// Cheap test on a whole object, before its shape is looked at. The handle's layers date from the
// last build, so a changed layer counts here only after a sync has rebuilt the object.
bool objectMayPass(const btCollisionObject* o, int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    const auto* h = static_cast<const PhysicsHandle*>(o->getUserPointer());
    if (!h) return false;
    if (ignoreBody && h->body == ignoreBody) return false;
    if (h->trigger && !hitTriggers) return false;
    return (h->layers & static_cast<std::uint32_t>(layerMask)) != 0;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    int mask;
    bool triggers;
    const Rigidbody* ignore;
    // The compound's child under test when Bullet is handed that child alone.
    int childIndex = -1;
    Collider* collider = nullptr;
    btVector3 normal;
    RayCallback(int m, bool t, const Rigidbody* i) : mask(m), triggers(t), ignore(i) {
        // The default sub-simplex cast is off by up to a centimetre against boxes: wheels feel it.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, ignore);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : childIndex;
        const auto* h = static_cast<const PhysicsHandle*>(r.m_collisionObject->getUserPointer());
        Collider* c = PhysicsWorld::colliderOf(r.m_collisionObject, h && h->collider ? -1 : child);
        if (!accepts(c, mask, triggers, ignore) || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    int mask;
    bool triggers;
    const Rigidbody* ignore;
    const btCollisionObject* probe;
    std::vector<Collider*> found;
    OverlapCallback(int m, bool t, const Rigidbody* i, const btCollisionObject* p) : mask(m), triggers(t), ignore(i), probe(p) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return objectMayPass(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers, ignore);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // Bullet also reports points that are close but still apart; a positive distance is such a
        // gap.
        if (cp.getDistance() > 0.0f) return 0;
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* w = firstIsProbe ? w1 : w0;
        const int index = firstIsProbe ? i1 : i0;
        // syncStructure marks a collider's shape with the collider. For a triangle mesh this can
        // be a single triangle without that mark, and the object's handle is asked instead.
        auto* c = static_cast<Collider*>(w->getCollisionShape()->getUserPointer());
        if (!c) c = PhysicsWorld::colliderOf(w->getCollisionObject(), index);
        if (accepts(c, mask, triggers, ignore) && std::find(found.begin(), found.end(), c) == found.end())
            found.push_back(c);
        return 0;
    }
};

// Wheel rays cross the world boxes of many barrier boxes they pass beside (a box along a bend has
// a far larger world box than itself). A segment further from a box than the GJK cast's tolerance
// (a millimetre) finds nothing in it: this says so without the cast.
bool segmentMissesBox(const btCollisionObject& o, const btBoxShape& box, const btVector3& from, const btVector3& to) {
    constexpr btScalar kPad = 0.01f;
    const btTransform& pose = o.getWorldTransform();
    btScalar enter, leave;
    return !clipSegmentToBox(pose.invXform(from), pose.invXform(to), box.getHalfExtentsWithMargin() + btVector3(kPad, kPad, kPad),
                             enter, leave);
}

// Bullet's cast against a box (GJK, which sees the box's core grown by its margin with rounded
// edges and corners) is approximate to a millimetre and costly; this is the exact answer for that
// shape, for the segment from..to in the frame the box is posed in by `pose`.
bool segmentHitsBox(const btBoxShape& box, const btTransform& pose, const btVector3& from, const btVector3& to,
                    btScalar limit, btScalar& fraction, btVector3& normal) {
    btVector3 local;
    if (!segmentHitsRoundedBox(pose.invXform(from), pose.invXform(to), box.getHalfExtentsWithoutMargin(), box.getMargin(),
                               limit, fraction, local))
        return false;
    normal = pose.getBasis() * local;
    return true;
}

// Bullet's own ray test of one shape of the object posed at `pose`, its collider found as for
// the compound's child `child` (-1: the object's own shape).
void bulletRayTest(const btCollisionObject& o, const btCollisionShape& shape, const btTransform& pose, int child,
                   const btVector3& from, const btVector3& to, int layerMask, const Rigidbody* ignoreBody,
                   btScalar& closest, Collider*& collider, btVector3& normal) {
    btTransform fromT, toT;
    fromT.setIdentity();
    toT.setIdentity();
    fromT.setOrigin(from);
    toT.setOrigin(to);
    RayCallback cb(layerMask, false, ignoreBody);
    cb.m_closestHitFraction = closest;
    cb.childIndex = child;
    btCollisionWorld::rayTestSingle(fromT, toT, const_cast<btCollisionObject*>(&o), &shape, pose, cb);
    if (!cb.collider) return;
    closest = cb.m_closestHitFraction;
    collider = cb.collider;
    normal = cb.normal;
}

// A body's compound (a car's boxes): its boxes tested here, any other child by Bullet, the
// nearest accepted child winning.
void castThroughCompound(const btCollisionObject& o, const btCompoundShape& compound, const btVector3& from,
                         const btVector3& to, int layerMask, const Rigidbody* ignoreBody, btScalar& closest,
                         Collider*& collider, btVector3& normal) {
    const btTransform& pose = o.getWorldTransform();
    const auto* h = static_cast<const PhysicsHandle*>(o.getUserPointer());
    const bool ownCollider = h && h->collider;
    btVector3 localFrom, localTo;
    bool local = false;
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape* child = compound.getChildShape(i);
        if (child->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            bulletRayTest(o, *child, pose * compound.getChildTransform(i), i, from, to, layerMask, ignoreBody, closest,
                          collider, normal);
            continue;
        }
        if (!local) {
            localFrom = pose.invXform(from);
            localTo = pose.invXform(to);
            local = true;
        }
        btScalar fraction;
        btVector3 childNormal;
        if (!segmentHitsBox(*static_cast<const btBoxShape*>(child), compound.getChildTransform(i), localFrom, localTo,
                            closest, fraction, childNormal))
            continue;
        Collider* c = PhysicsWorld::colliderOf(&o, ownCollider ? -1 : i);
        if (!accepts(c, layerMask, false, ignoreBody)) continue;
        closest = fraction;
        collider = c;
        normal = pose.getBasis() * childNormal;
    }
}

// What btRayAabb says of the segment and the box lo..hi within `reach`, the segments far
// beside the box (most of them) dropped first.
bool rayMeetsBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi, btScalar reach) {
    btVector3 normal;
    return !segmentBesideBox(from, to, lo, hi) && btRayAabb(from, to, lo, hi, reach, normal);
}

// A moving object's world box, as its shape gives it for its pose now. Inlined by force: every
// ray asks it of every moving candidate, and the rays' body is past what GCC inlines into.
[[gnu::always_inline]] inline void movingBox(const btCollisionObject& o, btVector3& lo, btVector3& hi) {
    const btTransform& pose = o.getWorldTransform();
    const auto* h = static_cast<const PhysicsHandle*>(o.getUserPointer());
    if (!h) {
        o.getCollisionShape()->getAabb(pose, lo, hi);
        return;
    }
    PhysicsHandle::RayBox& box = h->rayBox;
    // Bit for bit: the same pose gives the same box, down to the sign of a zero.
    if (!box.valid || std::memcmp(&box.pose, &pose, sizeof pose) != 0) {
        o.getCollisionShape()->getAabb(pose, box.lo, box.hi);
        box.pose = pose;
        box.valid = true;
    }
    lo = box.lo;
    hi = box.hi;
}

} // namespace

void solidObjectsIn(BulletParts& bt, const glm::vec3& lo, const glm::vec3& hi, int layerMask, const Rigidbody* ignoreBody,
                    std::vector<const btCollisionObject*>& out, RaySceneryCache* near) {
    // The scenery from its grid: a few more objects than the tree would give (its leaves are
    // wider than their boxes) change nothing, the rays test each object's own box first.
    if (near) near->query(bt.world.scenery(), lo, hi, out);
    else bt.world.scenery().query(toBt(lo), toBt(hi), out);
    std::erase_if(out, [&](const btCollisionObject* o) { return !objectMayPass(o, layerMask, false, ignoreBody); });
    // The objects that move as the tree finds them: their leaves may lag behind where they are.
    const btDbvtVolume box = btDbvtVolume::FromMM(toBt(lo), toBt(hi));
    const std::size_t scenery = out.size();
    for (const MovingLeaves::Leaf& leaf : bt.movingLeaves.current(bt.world, bt.broadphase))
        if (Intersect(leaf.box, box) && objectMayPass(leaf.object, layerMask, false, ignoreBody)) out.push_back(leaf.object);
    // Creation order, as the ray test expects: both parts have it, the few moving ones go in
    // among the scenery.
    const auto byId = [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId;
    };
    for (auto o = out.begin() + static_cast<std::ptrdiff_t>(scenery); o != out.end(); ++o)
        std::rotate(std::upper_bound(out.begin(), o, *o, byId), o, o + 1);
}

namespace {

// Both entries' body, inlined in each so the one-ray entry's loops fold away.
[[gnu::always_inline]] inline void castRaysThrough(const std::vector<const btCollisionObject*>& candidates, const Ray* rays,
                                                   int count, int layerMask, const Rigidbody* ignoreBody, RaycastHit* hits,
                                                   bool* found) {
    constexpr int kRays = MeshCollider::kRays;
    static_assert(kRays == RayBoxLanes::kLanes, "one ray a lane");
    struct Ray {
        glm::vec3 dir;
        btVector3 from, to;
        Collider* collider;
        btVector3 normal;
    } ray[kRays];
    // The nearest hit so far of each ray, as a fraction of it.
    btScalar closest[kRays] = {};
    RayBoxLanes lanes;
    unsigned live = 0;
    for (int r = 0; r < count; ++r) {
        found[r] = false;
        const glm::vec3& d = rays[r].direction;
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        if (!(len > 0.0f) || !(rays[r].maxDistance > 0.0f) || candidates.empty()) continue;
        closest[r] = 1.0f;
        ray[r].collider = nullptr;
        ray[r].dir = d / len;
        ray[r].from = toBt(rays[r].origin);
        ray[r].to = toBt(rays[r].origin + ray[r].dir * rays[r].maxDistance);
        lanes.set(r, ray[r].from, ray[r].to);
        live |= 1u << r;
    }
    if (live == 0) return;
    for (const btCollisionObject* o : candidates) {
        // Static scenery's broadphase box (a little wider than its shape's) is kept where it is;
        // a body's box is from before its last move.
        btVector3 lo, hi;
        if (o->isStaticObject()) {
            lo = o->getBroadphaseHandle()->m_aabbMin;
            hi = o->getBroadphaseHandle()->m_aabbMax;
        } else {
            movingBox(*o, lo, hi);
        }
        // A ray alone is tested by itself, cheaper than in a lane.
        const unsigned meetBits =
            count > 1 ? lanes.meets(lo, hi, closest) : live & rayMeetsBox(ray[0].from, ray[0].to, lo, hi, closest[0]);
        if (meetBits == 0) continue;
        int meet[kRays], meets = 0;
        for (int r = 0; r < count; ++r)
            if (meetBits & (1u << r)) meet[meets++] = r;
        if (o->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE) {
            // Only mesh colliders make triangle meshes: test their triangles directly, the rays
            // that reach the mesh's box all at once.
            const auto* mesh = static_cast<const MeshCollider*>(static_cast<const Collider*>(o->getCollisionShape()->getUserPointer()));
            if (!mesh || !accepts(mesh, layerMask, false, ignoreBody)) continue;
            const btTransform toLocal = o->getWorldTransform().inverse();
            glm::vec3 from[kRays], to[kRays], localNormal[kRays];
            float fraction[kRays];
            for (int k = 0; k < meets; ++k) {
                from[k] = toGlm(toLocal * ray[meet[k]].from);
                to[k] = toGlm(toLocal * ray[meet[k]].to);
                fraction[k] = closest[meet[k]];
            }
            const unsigned hitBits = mesh->raycastTriangles(from, to, meets, fraction, localNormal);
            for (int k = 0; k < meets; ++k) {
                if (!(hitBits & (1u << k))) continue;
                Ray& q = ray[meet[k]];
                closest[meet[k]] = fraction[k];
                q.collider = const_cast<MeshCollider*>(mesh);
                q.normal = o->getWorldTransform().getBasis() * toBt(localNormal[k]);
            }
            continue;
        }
        const btCollisionShape& shape = *o->getCollisionShape();
        for (int k = 0; k < meets; ++k) {
            Ray& q = ray[meet[k]];
            if (shape.getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
                castThroughCompound(*o, static_cast<const btCompoundShape&>(shape), q.from, q.to, layerMask, ignoreBody,
                                    closest[meet[k]], q.collider, q.normal);
                continue;
            }
            // Scenery boxes stay Bullet's, as they are in the world query: a few rays in a
            // hundred reach the cast.
            if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE &&
                segmentMissesBox(*o, static_cast<const btBoxShape&>(shape), q.from, q.to))
                continue;
            bulletRayTest(*o, shape, o->getWorldTransform(), -1, q.from, q.to, layerMask, ignoreBody, closest[meet[k]],
                          q.collider, q.normal);
        }
    }
    for (int r = 0; r < count; ++r) {
        const Ray& q = ray[r];
        if (!(live & (1u << r)) || !q.collider) continue;
        RaycastHit& hit = hits[r];
        hit.distance = closest[r] * rays[r].maxDistance;
        hit.point = rays[r].origin + q.dir * hit.distance;
        hit.normal = toGlm(q.normal.normalized());
        hit.collider = q.collider;
        hit.rigidbody = q.collider->attachedRigidbody();
        found[r] = true;
    }
}

} // namespace

bool castRayAgainst(const std::vector<const btCollisionObject*>& candidates, const glm::vec3& origin,
                    const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask, const Rigidbody* ignoreBody) {
    const Ray ray{origin, direction, maxDistance};
    bool found = false;
    castRaysThrough(candidates, &ray, 1, layerMask, ignoreBody, &hit, &found);
    return found;
}

void castRaysAgainst(const std::vector<const btCollisionObject*>& candidates, const Ray* rays, int count,
                     int layerMask, const Rigidbody* ignoreBody, RaycastHit* hits, bool* found) {
    castRaysThrough(candidates, rays, count, layerMask, ignoreBody, hits, found);
}

bool castRay(BulletParts& bt, const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
             int layerMask, bool hitTriggers, const Rigidbody* ignoreBody) {
    const float len = std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    if (!(len > 0.0f) || !(maxDistance > 0.0f)) return false;
    const glm::vec3 dir = direction / len;
    // The default distance is infinity, and infinity times a zero component of dir is NaN. The hit
    // distance is scaled by reach as well, because the fraction is measured along the shortened
    // ray: 0.00002 of 1.0e6 is 20.
    const float reach = std::min(maxDistance, 1.0e6f);
    const btVector3 from = toBt(origin), to = toBt(origin + dir * reach);
    RayCallback cb(layerMask, hitTriggers, ignoreBody);
    bt.world.rayTest(from, to, cb);
    if (!cb.collider) return false;
    hit.distance = cb.m_closestHitFraction * reach;
    hit.point = origin + dir * hit.distance;
    hit.normal = toGlm(cb.normal.normalized());
    hit.collider = cb.collider;
    hit.rigidbody = cb.collider->attachedRigidbody();
    return true;
}

glm::vec3 Physics::gravity() { return physicsSettings().gravity; }

// Without a world the value is only stored; the world's constructor reads it.
void Physics::setGravity(const glm::vec3& g) {
    physicsSettings().gravity = g;
    if (auto* w = PhysicsWorld::existing()) w->bullet().world.setGravity(toBt(g));
}

// Both rows change together to keep the matrix symmetric, because PairFilter looks at one
// direction only. Ignoring layers 2 and 5 clears bit 5 in row 2 and bit 2 in row 5. A layer out of
// range changes nothing.
void Physics::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    auto& m = physicsSettings().matrix;
    if (ignore) {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    } else {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    }
    // Existing pairs were admitted under the old matrix: rebuild.
    if (auto* w = PhysicsWorld::existing()) w->invalidateAll();
}

bool Physics::getIgnoreLayerCollision(int a, int b) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return !(physicsSettings().matrix[a] & (1u << b));
}

int Physics::collisionMask(int layer) {
    if (layer < 0 || layer >= kLayerCount) return 0;
    return static_cast<int>(physicsSettings().matrix[layer]);
}

bool Physics::queriesHitTriggers() { return physicsSettings().queriesHitTriggers; }
void Physics::setQueriesHitTriggers(bool hit) { physicsSettings().queriesHitTriggers = hit; }

namespace {

bool raycastThrough(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                    QueryTriggerInteraction triggers, const Rigidbody* ignoreBody, RaySceneryCache* near) {
    PhysicsWorld* w = PhysicsWorld::existing();
    if (!w) return false;
    w->syncStructure();
    // A query for bodies' layers only (cars looking for cars) tests those few bodies, not the
    // whole world's tree.
    static std::vector<const btCollisionObject*> bodies;
    if (w->bodiesOnlyOn(layerMask, ignoreBody, bodies))
        return castRayAgainst(bodies, origin, direction, hit, std::min(maxDistance, 1.0e6f), layerMask, ignoreBody);
    // A short ray that passes triggers (drivers looking ahead, the camera keeping clear) takes
    // the objects its box meets, as the wheels do.
    const float len = std::sqrt(glm::dot(direction, direction));
    if (!hitsTriggers(triggers) && maxDistance > 0.0f && maxDistance <= kShortRay && len > 0.0f) {
        const glm::vec3 end = origin + direction / len * maxDistance;
        solidObjectsIn(w->bullet(), glm::min(origin, end), glm::max(origin, end), layerMask, ignoreBody, bodies, near);
        return castRayAgainst(bodies, origin, direction, hit, maxDistance, layerMask, ignoreBody);
    }
    return castRay(w->bullet(), origin, direction, hit, maxDistance, layerMask, hitsTriggers(triggers), ignoreBody);
}

} // namespace

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    return raycastThrough(origin, direction, hit, maxDistance, layerMask, triggers, ignoreBody, nullptr);
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers, const Rigidbody* ignoreBody, RaySceneryCache& near) {
    return raycastThrough(origin, direction, hit, maxDistance, layerMask, triggers, ignoreBody, &near);
}

unsigned Physics::raycast(std::span<const Ray> rays, RaycastHit* hits, int layerMask, QueryTriggerInteraction triggers,
                          const Rigidbody* ignoreBody) {
    PhysicsWorld* w = PhysicsWorld::existing();
    if (!w) return 0;
    // A bit of the answer a ray.
    rays = rays.first(std::min<std::size_t>(rays.size(), 32));
    w->syncStructure();
    unsigned met = 0;
    static std::vector<const btCollisionObject*> bodies;
    if (!w->bodiesOnlyOn(layerMask, ignoreBody, bodies)) {
        for (std::size_t i = 0; i < rays.size(); ++i)
            if (raycast(rays[i].origin, rays[i].direction, hits[i], rays[i].maxDistance, layerMask, triggers, ignoreBody))
                met |= 1u << i;
        return met;
    }
    for (std::size_t first = 0; first < rays.size(); first += MeshCollider::kRays) {
        const int count = static_cast<int>(std::min<std::size_t>(MeshCollider::kRays, rays.size() - first));
        Ray group[MeshCollider::kRays];
        bool found[MeshCollider::kRays];
        for (int k = 0; k < count; ++k) {
            group[k] = rays[first + k];
            group[k].maxDistance = std::min(group[k].maxDistance, 1.0e6f);
        }
        castRaysAgainst(bodies, group, count, layerMask, ignoreBody, hits + first, found);
        for (int k = 0; k < count; ++k)
            if (found[k]) met |= 1u << (first + k);
    }
    return met;
}

bool Physics::raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit hit;
    return raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const glm::vec3& center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers, const Rigidbody* ignoreBody) {
    PhysicsWorld* w = PhysicsWorld::existing();
    if (!w || !(radius > 0.0f)) return {};
    w->syncStructure();
    // Probe and shape live on the stack: contactTest checks them against the world without adding
    // them to it.
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(toBt(center, glm::quat(1.0f, 0.0f, 0.0f, 0.0f)));
    OverlapCallback cb(layerMask, hitsTriggers(triggers), ignoreBody, &probe);
    w->bullet().world.contactTest(&probe, cb);
    std::sort(cb.found.begin(), cb.found.end(), [](const Collider* a, const Collider* b) { return a->serial() < b->serial(); });
    return cb.found;
}

bool Physics::bodyWithin(const glm::vec3& center, float radius, int layerMask, const Rigidbody* ignoreBody) {
    PhysicsWorld* w = PhysicsWorld::existing();
    if (!w) return false;
    w->syncStructure();
    return w->bodyWithin(center, radius, layerMask, ignoreBody);
}

// Goes over the static colliders in full, where a step checks only a slice of them.
void Physics::syncTransforms() {
    if (auto* w = PhysicsWorld::existing()) w->syncAll();
}

void Physics::buildPending() {
    if (auto* w = PhysicsWorld::existing()) w->syncStructure();
}

void Physics::simulate(float step) {
    if (auto* w = PhysicsWorld::existing()) w->step(step);
}

void Physics::resetSettingsForTests() { physicsSettings() = PhysicsSettings{}; }

} // namespace engine
