#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <LinearMath/btTransform.h>
#include <glm/vec3.hpp>

#include "engine/core/engine.hpp"
#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"

class btCollisionObject;
class btManifoldPoint;

namespace engine {

class Collider;
class Component;
class Rigidbody;
class Transform;
class WheelCollider;
struct BulletParts;
struct ContactDelivery; // one callback call of a step's contacts (physics_world.cpp)

// World settings that outlive the world itself.
struct PhysicsSettings {
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t matrix[32];
    bool queriesHitTriggers = false;
    PhysicsSettings();
};
PhysicsSettings& physicsSettings();

// What a Bullet object stands for: a body (its compound children are its colliders) or one
// collider of its own (static scenery or a trigger).
struct PhysicsHandle {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
    std::uint32_t layers = 0;        // layers present on the object
    std::uint32_t collidesWith = 0;  // layers any of them meets
    bool trigger = false;
    bool dynamic = false;            // a non-kinematic body
    bool hasBody = false;            // a body of either kind (a trigger on a body counts)
    // The object's world box as a ray last worked it out, and the pose it was for: many rays a
    // step pass the same few bodies between two moves. The handle lives and dies with its
    // object's shape, so the pose alone says whether the box still holds.
    struct RayBox {
        btTransform pose;
        btVector3 lo, hi;
        bool valid = false;
    };
    mutable RayBox rayBox;
};

// The one Bullet world behind the components. It exists while any physics component does, and is
// torn down with the last of them (so every scene starts from a fresh, deterministic world).
// Single-threaded, fixed solver iterations, one Bullet step per call of step().
class PhysicsWorld {
public:
    static PhysicsWorld& get();
    static PhysicsWorld* existing();

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void add(WheelCollider& w);
    void remove(WheelCollider& w);

    // Builds what changed and follows transforms moved by code (bodies at once, static
    // colliders a slice per step).
    void sync();
    // Everything at once, static colliders included.
    void syncAll();
    // Only what was added, removed or changed (queries between steps).
    void syncStructure();
    void step(float dt);
    void markStructureDirty() { structureDirty_ = true; }
    // The collider is built again before the next step or query.
    void markDirty(Collider& c);
    // The solid bodies a query on layerMask can meet (ignoreBody left out), in creation order, when
    // no collider of its own (scenery, triggers) is on those layers; false when the world's
    // tree must be searched. Call after syncStructure().
    bool bodiesOnlyOn(int layerMask, const Rigidbody* ignoreBody, std::vector<const btCollisionObject*>& out) const;
    // Whether a body on layerMask (ignoreBody left out) has its centre of mass within radius.
    // Call after syncStructure().
    bool bodyWithin(const glm::vec3& center, float radius, int layerMask, const Rigidbody* ignoreBody) const;
    // Every collider rebuilt before the next step or query (the collision matrix changed).
    void invalidateAll();

    // The collider a Bullet hit stands for (childIndex: the compound child, if any).
    static Collider* colliderOf(const btCollisionObject* object, int childIndex);
    static glm::vec3 preStepPointVelocity(const Rigidbody* b, const glm::vec3& worldPoint);
    BulletParts& bullet() { return *bt_; }

    ~PhysicsWorld();

private:
    PhysicsWorld();
    void releaseIfEmpty();
    void detach(Collider& c);
    void destroyBody(Rigidbody& b);
    void buildCollider(Collider& c);
    void buildBody(Rigidbody& b);
    void markChangedLayers();
    void followTransforms(bool all);
    void applyPending(Rigidbody& b, float dt);
    void stepWheels(float dt);
    void writeBack();
    void dispatchContacts();

    struct PairKey {
        std::uint64_t a = 0, b = 0; // collider serials, a < b
        bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
        bool operator==(const PairKey& o) const { return a == o.a && b == o.b; }
    };
    struct Pair {
        PairKey key;
        Collider* ca = nullptr; // serial a
        Collider* cb = nullptr;
        bool trigger = false;
        std::uint32_t first = 0, count = 0; // this step's points (seen from ca) in points_, if reported
    };
    // One touching point as found, before grouping by pair: read out of Bullet's manifold only
    // when its pair is reported (most pairs rest and report nothing).
    struct Found {
        PairKey key;
        Collider* ca = nullptr;
        Collider* cb = nullptr;
        const btManifoldPoint* point = nullptr;
        bool flip = false; // ca is the manifold's second object
    };
    // Found points next to each other of one pair (a manifold's, mostly): [begin, end) in found_.
    struct Run {
        PairKey key;
        std::uint32_t begin = 0, end = 0;
    };
    void addPoints(Pair& pair, std::size_t firstRun, std::size_t endRun);

    std::unique_ptr<BulletParts> bt_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<WheelCollider*> wheels_;
    std::vector<Collider*> carried_; // triggers with objects of their own that follow a body
    // The bodies with a Bullet object and the layers on them, in creation order, as the last
    // syncStructure left them: what bodiesOnlyOn goes through for every car's ray.
    struct LayeredBody {
        std::uint32_t layers;
        const Rigidbody* body;
        const btCollisionObject* object;
    };
    std::vector<LayeredBody> layeredBodies_;
    // Those of them on the mask last asked for (the cars, mostly).
    mutable std::vector<LayeredBody> onMask_;
    mutable std::uint32_t onMaskFor_ = 0;
    // For the slice of static colliders a step looks at: where each one's transform chain stood
    // when it was last placed, read from this flat list rather than from the colliders, their
    // objects and their keys, which lie all over the heap.
    struct StaticWatch {
        static constexpr std::size_t kLevels = 4;
        const Transform* transform = nullptr; // null: not a static object of its own
        std::uint32_t levels = 0;             // stamps held (0: a deeper chain, always compared)
        std::uint64_t stamps[kLevels] = {};
        // Transform::watchedChanges() when the chain was last found unmoved: it stays so until
        // one of the transforms watched changes.
        std::uint64_t unmovedAt = kNever;
        static constexpr std::uint64_t kNever = ~std::uint64_t{0};
        bool unmoved();
    };
    void watch(std::size_t index);
    std::vector<StaticWatch> watches_;
    std::vector<std::uint32_t> watchOf_;     // beside colliders_: each one's place in watches_
    std::vector<std::uint32_t> freeWatches_; // places left by removed colliders
    // Marked dirty since the last syncStructure (in no order, maybe twice): every collider of the
    // world whose flag is up is among them.
    std::vector<Collider*> toBuild_;
    // Beside colliders_: what each one's last build made of it, so that a sync reads this flat
    // list instead of every collider.
    struct Built {
        std::uint32_t objectLayer = 0; // its layer's bit when it is a Bullet object of its own
        bool carried = false;          // such an object, following a body
    };
    std::vector<Built> built_;
    std::vector<Pair> previous_;
    // Reused from step to step.
    std::vector<Pair> current_;
    std::vector<Found> found_;
    std::vector<Run> runs_;
    std::vector<ContactPoint> points_;
    // Storage lent to the delivery of a step's contacts (a callback's nested step takes its own).
    std::vector<ContactDelivery> deliveries_;
    std::vector<ContactPoint> collisionPoints_;
    std::vector<Ref<Component>> receivers_;
    HookId hook_;
    bool structureDirty_ = true;
    std::size_t staticCursor_ = 0;
    // Slices found every static collider unmoved at this Transform::watchedChanges(), with no
    // collider placed or rebuilt since: while the count stands, a slice has nothing to find.
    std::uint64_t settledAt_ = StaticWatch::kNever;
    std::uint64_t runAt_ = StaticWatch::kNever; // the count the run below was found at
    std::size_t unmovedRun_ = 0;                // colliders in a row found unmoved since
    std::uint32_t ownObjectLayers_ = 0; // layers of the colliders that are Bullet objects of their own
    std::uint64_t bodyStamp_ = 1; // changes whenever a body comes or goes
    std::uint64_t layerChanges_ = 0; // GameObject::layerChanges() when layers were last read
};

} // namespace engine
