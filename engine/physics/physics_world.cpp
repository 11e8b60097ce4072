/*
 * Keeps a Bullet world in step with the engine's colliders and bodies, advances it every fixed
 * step and turns its contacts into enter, stay and exit callbacks. Adding or changing a collider
 * or body marks it dirty, and syncStructure builds the Bullet objects later, so several changes
 * between steps cost one rebuild. A step syncs structure and transforms, applies forces, runs the
 * wheels, simulates, writes poses back and delivers contacts last, when callbacks may change
 * things. Pose keys serve both directions: followTransforms compares transforms with them, and
 * writeBack refreshes them so that the simulation's own writes do not look like moves made by game
 * code.
 */
#include "engine/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/body_compound.hpp"
#include "engine/physics/box_mesh_collision.hpp"
#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"

namespace engine {

// One side's view of a pair event; every reported pair yields two of these. The colliders are held
// by Ref because an earlier callback of the same round may destroy them, and dispatchContacts
// looks again before each delivery.
struct ContactDelivery {
    Ref<Collider> self;
    Ref<Collider> other;
    int kind; // 0 enter, 1 stay, 2 exit
    bool trigger;
    bool flip;                      // self is the pair's second collider
    std::uint32_t first, count;     // points (seen from the first collider)
};

namespace {

// Null until PhysicsWorld::get() builds the world, and null again once releaseIfEmpty() drops it.
std::unique_ptr<PhysicsWorld>& instance() {
    static std::unique_ptr<PhysicsWorld> world;
    return world;
}

// Points further apart than this are kept by Bullet for warm starting but are not contacts yet.
constexpr float kTouching = 0.01f;
// With 100 colliders registered the cursor needs four steps to get round, so a moved static
// collider may be noticed a few steps late. syncAll() looks at all of them at once.
constexpr std::size_t kStaticChecksPerStep = 32;

// The local poses (and parents) from an object up to the root: equal keys mean the world pose
// has not changed, at a fraction of the cost of computing it.
void poseKey(const Transform& t, PoseKey& out) {
    out.poses.clear();
    out.stamps.clear();
    for (const Transform* p = &t; p; p = p->parent()) {
        const glm::vec3 lp = p->localPosition();
        const glm::quat lr = p->localRotation();
        const glm::vec3 ls = p->localScale();
        // The address makes moving to another parent with the same local pose count as a change.
        // It is split because a float holds integers exactly only up to 24 bits.
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        // Twelve floats per level, the stride poseChanged walks by.
        out.poses.insert(out.poses.end(), {lp.x, lp.y, lp.z, lr.w, lr.x, lr.y, lr.z, ls.x, ls.y, ls.z,
                                           static_cast<float>(address & 0xffffff), static_cast<float>(address >> 24)});
        out.stamps.push_back(p->changeStamp());
    }
}

// Most objects have not moved, and this runs for every body every step: the stamps say so at a
// glance; a chain set to the pose it had is found equal level by level.
bool poseChanged(const Transform& t, PoseKey& key) {
    std::size_t level = 0;
    const Transform* p = &t;
    for (; p && level < key.stamps.size() && p->changeStamp() == key.stamps[level]; p = p->parent()) ++level;
    // Both must run out together: a chain that grew or lost a parent has a different depth even if
    // all the compared stamps agree.
    if (!p && level == key.stamps.size()) return false;
    std::size_t at = 0;
    for (p = &t; p; p = p->parent(), at += 12) {
        // The chain is now deeper than the key, so it has changed.
        if (at + 12 > key.poses.size()) break;
        const glm::vec3 lp = p->localPosition();
        const glm::quat lr = p->localRotation();
        const glm::vec3 ls = p->localScale();
        const auto address = reinterpret_cast<std::uintptr_t>(p);
        const float pose[12] = {lp.x, lp.y, lp.z, lr.w, lr.x, lr.y, lr.z, ls.x, ls.y, ls.z,
                                static_cast<float>(address & 0xffffff), static_cast<float>(address >> 24)};
        if (!std::equal(pose, pose + 12, key.poses.begin() + static_cast<std::ptrdiff_t>(at))) break;
        // Equal only if the root is reached just as the key ends. A key of two levels holds 24
        // floats; if the object has since lost its parent, the walk ends at 12 and counts as
        // changed.
        if (!p->parent() && at + 12 == key.poses.size()) {
            poseKey(t, key); // the same poses, newer stamps
            return false;
        }
    }
    // The key is renewed here, so a change is reported once: a caller that gets true must act on
    // it.
    poseKey(t, key);
    return true;
}

// A layer outside 0 to 31 belongs to no mask; shifting by it would be undefined.
std::uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? (1u << layer) : 0u; }

// A mirrored object has negative scale, while shapes are made from sizes.
glm::vec3 absScale(const Transform& t) { return glm::abs(t.lossyScale()); }

// Only a collider with a Bullet object of its own can be found here, since buildBody names no
// collider in a body's handle.
const Collider* faceOf(const btCollisionObject* o) {
    const auto* h = static_cast<const PhysicsHandle*>(o->getUserPointer());
    return h && h->collider && h->collider->hasFace() ? h->collider : nullptr;
}

// Contacts with a wall's face push along its normal by the depth below its plane (see
// Collider::setFace); the body's point of the contact stays where Bullet found it.
bool faceContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int, const btCollisionObjectWrapper* w1, int,
                 int) {
    const btCollisionObject* a = w0->getCollisionObject();
    const btCollisionObject* b = w1->getCollisionObject();
    const Collider* faceA = faceOf(a);
    const Collider* faceB = faceOf(b);
    // Exactly one side must be a face; with none or two, Bullet's contact is left as it is.
    if ((faceA != nullptr) == (faceB != nullptr)) return false;
    const Collider& face = faceA ? *faceA : *faceB;
    const btVector3 n = toBt(face.faceNormal());
    const btVector3 onBody = faceB ? cp.m_positionWorldOnA : cp.m_positionWorldOnB;
    // Signed height above the plane, negative when sunk in. With a face offset of 2 and a point
    // 1.95 along the normal it is -0.05, which becomes the contact's depth.
    const btScalar distance = n.dot(onBody) - face.faceOffset();
    // Too far behind the plane to be a touch of this face, so Bullet's own result stands.
    if (distance < -Collider::kFaceReach) return false;
    const btVector3 onFace = onBody - n * distance;
    cp.m_distance1 = distance;
    // Bullet's normal points from B towards A: the face's normal serves as it is when the face is
    // B and is reversed when it is A.
    if (faceB) {
        cp.m_normalWorldOnB = n;
        cp.m_positionWorldOnB = onFace;
        // The local point has to match the world point, because Bullet recomputes world points
        // from the local ones when it refreshes a manifold.
        cp.m_localPointB = b->getWorldTransform().invXform(onFace);
    } else {
        cp.m_normalWorldOnB = -n;
        cp.m_positionWorldOnA = onFace;
        cp.m_localPointA = a->getWorldTransform().invXform(onFace);
    }
    return true;
}

} // namespace

PhysicsSettings::PhysicsSettings() {
    // One row per layer, one bit per other layer: everything collides until a bit is cleared.
    for (auto& row : matrix) row = 0xffffffffu;
}

// The world's constructor takes gravity from here, while dispatchContacts reads the matrix afresh
// each step.
PhysicsSettings& physicsSettings() {
    static PhysicsSettings settings;
    return settings;
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* h0 = static_cast<const PhysicsHandle*>(o0->getUserPointer());
    const auto* h1 = static_cast<const PhysicsHandle*>(o1->getUserPointer());
    if (!h0 || !h1) return true;
    // A trigger carried by a body overlaps that body's own compound all the time; such pairs are
    // dropped here.
    if (h0->body && h0->body == h1->body) return false;
    // A body's handle holds the union of its colliders' layers, so a compound can pass here on
    // account of one child alone. dispatchContacts therefore tests the layers again for each pair
    // of colliders.
    if (!(h0->layers & h1->collidesWith)) return false;
    if (h0->dynamic || h1->dynamic) return true;
    // Triggers report kinematic bodies too; static against static never meets.
    return (h0->trigger || h1->trigger) && (h0->hasBody || h1->hasBody);
}

// Builds the world on first use. Do not hold the reference across a remove(), which may destroy
// the world with its last member.
PhysicsWorld& PhysicsWorld::get() {
    auto& w = instance();
    if (!w) w.reset(new PhysicsWorld());
    return *w;
}

// For callers that must not bring a world into being, such as the step hook.
PhysicsWorld* PhysicsWorld::existing() { return instance().get(); }

PhysicsWorld::PhysicsWorld() : bt_(std::make_unique<BulletParts>()) {
    auto& world = bt_->world;
    world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    useBoxMeshCollision(bt_->dispatcher);
    world.setGravity(toBt(physicsSettings().gravity));
    // Bullet then refreshes the bounds of active objects only, so code that moves a static or
    // sleeping one must call updateSingleAabb itself, as followTransforms does.
    world.setForceUpdateAllAabbs(false);
    world.getSolverInfo().m_numIterations = 10;
    world.getDispatchInfo().m_enableSPU = false;
    // A global of Bullet's, called only for contacts where an object carries
    // CF_CUSTOM_MATERIAL_CALLBACK, which buildCollider sets for colliders with a face.
    gContactAddedCallback = &faceContact;
    hook_ = Engine::addHook(FramePhase::FixedStep, [] {
        if (auto* w = PhysicsWorld::existing()) w->step(Time::fixedDeltaTime());
    });
}

// A hook left behind would find the next world through existing() and step it a second time in
// every fixed step.
PhysicsWorld::~PhysicsWorld() { Engine::removeHook(hook_); }

// May destroy the world it is called on, so it has to be the last thing a remove() does.
void PhysicsWorld::releaseIfEmpty() {
    if (colliders_.empty() && bodies_.empty() && wheels_.empty()) instance().reset();
}

// ---- registry -------------------------------------------------------------------------------

void PhysicsWorld::add(Collider& c) {
    // colliders_, watchOf_ and built_ share one index and must grow and shrink together. watches_
    // is reached through watchOf_, so its entries stay in place when a collider is erased, and
    // freed slots are reused.
    colliders_.push_back(&c);
    // Nothing to watch before it is built.
    if (freeWatches_.empty()) {
        watchOf_.push_back(static_cast<std::uint32_t>(watches_.size()));
        watches_.emplace_back();
    } else {
        watchOf_.push_back(freeWatches_.back());
        freeWatches_.pop_back();
        // A reused slot must not keep the removed collider's transform.
        watches_[watchOf_.back()] = StaticWatch{};
    }
    built_.emplace_back();
    // Set by hand rather than through markDirty: a collider removed while still dirty keeps its
    // flag but not its place in toBuild_, and markDirty would then return without listing it.
    c.dirty_ = true;
    toBuild_.push_back(&c);
    structureDirty_ = true;
}

void PhysicsWorld::remove(Collider& c) {
    // Detached before the shape goes, because the Bullet object or the body's compound still
    // points to that shape.
    detach(c);
    c.shape_.reset();
    if (const auto at = std::find(colliders_.begin(), colliders_.end(), &c); at != colliders_.end()) {
        const auto index = at - colliders_.begin();
        freeWatches_.push_back(watchOf_[static_cast<std::size_t>(index)]);
        watchOf_.erase(watchOf_.begin() + index);
        built_.erase(built_.begin() + index);
        colliders_.erase(at);
    }
    std::erase(carried_, &c);
    std::erase(toBuild_, &c);
    // Pairs with this collider are forgotten, so its removal brings no exit callback.
    std::erase_if(previous_, [&](const Pair& p) { return p.ca == &c || p.cb == &c; });
    structureDirty_ = true;
    releaseIfEmpty();
}

void PhysicsWorld::add(Rigidbody& b) {
    bodies_.push_back(&b);
    ++bodyStamp_;
    b.dirty_ = true;
    // Colliders below now belong to this body.
    for (Collider* c : colliders_)
        if (&c->gameObject() == &b.gameObject() || c->transform().isChildOf(b.transform())) markDirty(*c);
    structureDirty_ = true;
}

void PhysicsWorld::remove(Rigidbody& b) {
    ++bodyStamp_;
    // Reads the velocities back and empties the body's collider list, so the detach() calls below
    // find no Bullet body left to destroy.
    destroyBody(b);
    for (Collider* c : colliders_)
        if (c->body_ == &b) {
            // Done at once rather than at the next sync, as the body may be gone by then. Triggers
            // carried by the body are caught here too, since they also have body_ set.
            detach(*c);
            markDirty(*c);
        }
    std::erase(bodies_, &b);
    structureDirty_ = true;
    releaseIfEmpty();
}

// Each collider's layer, collision mask, scale and shape are read anew at the next sync, and
// bodies with colliders are rebuilt along with them.
void PhysicsWorld::invalidateAll() {
    for (Collider* c : colliders_) markDirty(*c);
    structureDirty_ = true;
}

void PhysicsWorld::markDirty(Collider& c) {
    structureDirty_ = true;
    // Already listed in toBuild_; a second entry would serve nothing.
    if (c.dirty_) return;
    c.dirty_ = true;
    toBuild_.push_back(&c);
}

void PhysicsWorld::add(WheelCollider& w) { wheels_.push_back(&w); }

void PhysicsWorld::remove(WheelCollider& w) {
    std::erase(wheels_, &w);
    releaseIfEmpty();
}

// Velocity of a point fixed to the body, from before the solver took the impact out of it.
// Spinning at 2 rad/s about z, a point 3 units along x from the centre of mass moves at 6 along y.
// No body means scenery, which stands still.
glm::vec3 PhysicsWorld::preStepPointVelocity(const Rigidbody* b, const glm::vec3& p) {
    if (!b) return glm::vec3(0.0f);
    return b->preVelocity_ + glm::cross(b->preAngularVelocity_, p - b->preCom_);
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    const auto* h = static_cast<const PhysicsHandle*>(object->getUserPointer());
    if (!h) return nullptr;
    if (h->collider) return h->collider;
    // The child index is a position in colliders_, because buildBody adds the compound's children
    // in that same order.
    if (h->body && childIndex >= 0 && childIndex < static_cast<int>(h->body->colliders_.size()))
        return h->body->colliders_[childIndex];
    // Without a usable index a body is still unambiguous if it has a single collider.
    if (h->body && h->body->colliders_.size() == 1) return h->body->colliders_[0];
    return nullptr;
}

// ---- building -------------------------------------------------------------------------------

void PhysicsWorld::detach(Collider& c) {
    if (c.object_) {
        bt_->world.removeCollisionObject(c.object_.get());
        c.object_.reset();
    }
    if (c.body_) {
        Rigidbody* b = c.body_;
        // A solid collider is part of the body's compound, so the body has to be rebuilt without
        // it. A carried trigger has its own object and leaves the body alone, unless childIndex_
        // shows that it was built in as a solid before it became a trigger.
        if (!c.trigger_ || c.childIndex_ >= 0) {
            destroyBody(*b);
            b->dirty_ = true;
        }
        std::erase(b->colliders_, &c);
    }
    c.body_ = nullptr;
    c.childIndex_ = -1;
    // Released after the Bullet object, whose user pointer refers to it.
    c.handle_.reset();
}

void PhysicsWorld::destroyBody(Rigidbody& b) {
    if (!b.body_) return;
    // Kept on the Rigidbody so that buildBody can hand them to the next Bullet body: a rebuild in
    // mid-flight does not stop it.
    b.velocity_ = toGlm(b.body_->getLinearVelocity());
    b.angularVelocity_ = toGlm(b.body_->getAngularVelocity());
    bt_->world.removeRigidBody(b.body_.get());
    // The body goes before the shape it points to. The children's shapes belong to their colliders
    // and survive.
    b.body_.reset();
    b.compound_.reset();
    b.empty_.reset();
    for (Collider* c : b.colliders_) c->childIndex_ = -1;
    b.colliders_.clear();
    b.dirty_ = true;
}

// Gives a collider its own Bullet object. Used for static colliders and for triggers; solid
// colliders on a body go into its compound in buildBody.
void PhysicsWorld::buildCollider(Collider& c) {
    Transform& t = c.transform();
    const glm::vec3 p = t.transformPoint(c.center_);
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c.shape_.get());
    obj->setWorldTransform(toBt(p, t.rotation()));
    obj->setFriction(c.friction_);
    int flags = obj->getCollisionFlags();
    // Triggers still produce contacts for dispatchContacts but push nothing.
    if (c.trigger_) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (c.hasFace_) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= c.body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    // Static scenery counts as asleep: pairs of it with sleeping bodies are not worked on.
    obj->setActivationState(c.body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    c.handle_ = std::make_unique<PhysicsHandle>();
    PhysicsHandle& h = *c.handle_;
    h.collider = &c;
    h.body = c.body_;
    h.layers = layerBit(c.cachedLayer_);
    h.collidesWith = static_cast<std::uint32_t>(Physics::collisionMask(c.cachedLayer_));
    h.trigger = c.trigger_;
    h.hasBody = c.body_ != nullptr;
    // Must be set before the object enters the world: PairFilter reads the handle as soon as pairs
    // are formed.
    obj->setUserPointer(&h);
    c.object_ = std::move(obj);
    bt_->world.addCollisionObject(c.object_.get());
    bt_->world.updateSingleAabb(c.object_.get());
}

void PhysicsWorld::buildBody(Rigidbody& b) {
    destroyBody(b);
    // Cleared after destroyBody, which sets it.
    b.dirty_ = false;
    Transform& t = b.transform();
    const glm::vec3 bodyPos = t.position();
    const glm::quat bodyRot = t.rotation();
    const glm::quat inv = glm::inverse(bodyRot);

    // Children in creation order, so that rebuilds give the same compound.
    for (Collider* c : colliders_)
        if (c->body_ == &b && !c->trigger_ && c->shape_) b.colliders_.push_back(c);

    // A collider's pose in the body's unscaled frame; scale is already part of its shape.
    struct Child {
        glm::vec3 pos;
        glm::quat rot;
    };
    std::vector<Child> local;
    glm::vec3 weighted(0.0f);
    float volume = 0.0f;
    for (Collider* c : b.colliders_) {
        Transform& ct = c->transform();
        Child ch{inv * (ct.transformPoint(c->center_) - bodyPos), inv * ct.rotation()};
        btVector3 lo, hi;
        c->shape_->getAabb(toBt(ch.pos, ch.rot), lo, hi);
        const glm::vec3 size = toGlm(hi - lo);
        // The volume of the bounding box is the weight, with a floor so that a flat shape still
        // counts. Boxes of volume 1 at x = 0 and volume 3 at x = 4 put the centre of mass at x =
        // 3.
        const float v = std::max(size.x * size.y * size.z, 1e-6f);
        weighted += toGlm((lo + hi) * 0.5f) * v;
        volume += v;
        local.push_back(ch);
    }
    if (!b.comExplicit_) b.com_ = volume > 0.0f ? weighted / volume : glm::vec3(0.0f);

    btCollisionShape* shape = nullptr;
    if (!b.colliders_.empty()) {
        b.compound_ = std::make_unique<BodyCompound>();
        for (std::size_t i = 0; i < b.colliders_.size(); ++i) {
            // Bullet takes a shape's origin as the centre of mass, so the children are shifted
            // back by com_ and every body pose is shifted forward by it.
            b.compound_->addChildShape(toBt(local[i].pos - b.com_, local[i].rot), b.colliders_[i]->shape_.get());
            b.colliders_[i]->childIndex_ = static_cast<int>(i);
        }
        shape = b.compound_.get();
    } else {
        // A body without colliders still moves, and Bullet wants a shape for it.
        b.empty_ = std::make_unique<btEmptyShape>();
        shape = b.empty_.get();
    }

    // Bullet treats zero mass as immovable, which suits kinematic bodies. The floor keeps a
    // dynamic body with zero mass from becoming one.
    const float mass = b.kinematic_ ? 0.0f : std::max(b.mass_, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) {
        // An empty shape has no inertia to compute, so a nominal 0.1 per unit of mass is used:
        // mass 2 gives 0.2 on each axis and the body can still be turned.
        if (b.compound_) b.compound_->calculateLocalInertia(mass, inertia);
        else inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
    }
    b.localInertia_ = toGlm(inertia);
    // No motion state is given: poses travel through followTransforms and writeBack instead.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = toBt(bodyPos + bodyRot * b.com_, bodyRot);
    // Bullet's damping stays off because applyPending applies drag itself.
    info.m_linearDamping = 0.0f;
    info.m_angularDamping = 0.0f;
    b.body_ = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *b.body_;
    if (b.kinematic_) {
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setActivationState(DISABLE_DEACTIVATION);
    }
    if (!b.colliders_.empty() && !b.kinematic_) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 ext = (hi - lo) * 0.5f;
        // Bullet sweeps a body that moves further than this in one step, so that it does not pass
        // through thin things. Half extents of 1, 0.2 and 0.01 give the floor of 0.05, and a swept
        // sphere of radius 0.04.
        const float smallest = std::max(0.05f, std::min({ext.x(), ext.y(), ext.z()}));
        body.setCcdMotionThreshold(smallest);
        body.setCcdSweptSphereRadius(smallest * 0.8f);
    }
    b.handle_ = std::make_unique<PhysicsHandle>();
    PhysicsHandle& h = *b.handle_;
    h.body = &b;
    for (Collider* c : b.colliders_) {
        h.layers |= layerBit(c->cachedLayer_);
        h.collidesWith |= static_cast<std::uint32_t>(Physics::collisionMask(c->cachedLayer_));
    }
    h.dynamic = !b.kinematic_;
    h.hasBody = true;
    body.setUserPointer(&h);
    // Set before addRigidBody, which otherwise gives the body the world's gravity.
    if (!b.useGravity_) body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    bt_->world.addRigidBody(&body);
    if (!b.useGravity_) body.setGravity(btVector3(0, 0, 0));
    const std::uint32_t k = b.constraints_;
    body.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    body.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    if (!b.kinematic_) {
        // The factor also removes speed saved along an axis that has been frozen since.
        body.setLinearVelocity(toBt(b.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(toBt(b.angularVelocity_) * body.getAngularFactor());
    }
    if (b.startAsleep_ && !b.kinematic_) body.setActivationState(ISLAND_SLEEPING);
    // Good for one build only: a later rebuild leaves the body awake.
    b.startAsleep_ = false;
    // Matches the pose just built, so followTransforms does not take it for a move.
    poseKey(t, b.poseKey_);
}

// Colliders come first, because that pass finds each one's body and marks it dirty; then the dirty
// bodies gather their colliders; the caches and watches are made last from the finished objects.
void PhysicsWorld::syncStructure() {
    if (!structureDirty_) return;
    structureDirty_ = false;
    // The set of objects is about to change, so an earlier finding that all static colliders are
    // at rest no longer holds.
    settledAt_ = StaticWatch::kNever;
    unmovedRun_ = 0;
    // The dirty ones in creation order, found from the list of those marked rather than by
    // reading every collider's flag (each on a cache line of its own).
    std::sort(toBuild_.begin(), toBuild_.end());
    // The list is sorted by address only for the binary search below; the order of building comes
    // from walking colliders_.
    toBuild_.erase(std::unique(toBuild_.begin(), toBuild_.end()), toBuild_.end());
    std::vector<std::size_t> rebuilt; // building runs no game code: colliders_ stays as it is
    if (!toBuild_.empty())
        for (std::size_t i = 0; i < colliders_.size(); ++i)
            if (std::binary_search(toBuild_.begin(), toBuild_.end(), colliders_[i])) rebuilt.push_back(i);
    toBuild_.clear();
    for (std::size_t i : rebuilt) {
        Collider* c = colliders_[i];
        // Also marks the body it was on as dirty, so a body that loses a collider is rebuilt
        // without it.
        detach(*c);
        c->dirty_ = false;
        c->cachedLayer_ = c->gameObject().layer();
        Transform& t = c->transform();
        c->shape_ = c->makeShape(absScale(t));
        // Left out of the world, and looked at again only when marked dirty.
        if (!c->shape_) continue;
        c->shape_->setUserPointer(c);
        Rigidbody* body = c->gameObject().getComponentInParent<Rigidbody>();
        // An unregistered body is not in bodies_ and would never be built, so the collider is
        // treated as static.
        if (body && !body->registered_) body = nullptr;
        const auto* mesh = dynamic_cast<const MeshCollider*>(c);
        if (body && mesh && !mesh->convex()) {
            Log::warning("physics: a triangle mesh collider on '" + c->gameObject().name() +
                         "' cannot move with a body; it is left out");
            c->shape_.reset();
            continue;
        }
        c->body_ = body;
        // Solids wait for buildBody below; triggers and static colliders get their own object now.
        if (body && !c->trigger_) body->dirty_ = true;
        else buildCollider(*c);
        poseKey(t, c->poseKey_);
    }
    // These lists hold raw pointers to bodies and Bullet objects, so they are made afresh after
    // every structural change.
    layeredBodies_.clear();
    onMask_.clear();
    onMaskFor_ = 0;
    for (Rigidbody* b : bodies_) {
        if (b->dirty_) buildBody(*b);
        if (b->body_ && b->handle_) layeredBodies_.push_back({b->handle_->layers, b, b->body_.get()});
    }
    for (std::size_t i : rebuilt) {
        const Collider& c = *colliders_[i];
        built_[i] = {c.object_ ? layerBit(c.cachedLayer_) : 0u, c.object_ && c.body_};
    }
    // The layers on which something other than a body exists: static colliders and carried
    // triggers. bodiesOnlyOn depends on it.
    ownObjectLayers_ = 0;
    carried_.clear();
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        ownObjectLayers_ |= built_[i].objectLayer;
        if (built_[i].carried) carried_.push_back(colliders_[i]);
    }
    // Comes last because a watch copies the stamps of the new pose key and needs to know whether
    // an object was built.
    for (std::size_t i : rebuilt) watch(i);
}

// Equal stamps all the way up, as poseChanged's first look would find them. The chain's
// transforms are watched (see watch): while none of them changes, the answer stands.
bool PhysicsWorld::StaticWatch::unmoved() {
    // No watched transform anywhere has changed since the last full look, so even the stamps need
    // not be read.
    if (unmovedAt == Transform::watchedChanges()) return true;
    const Transform* p = transform;
    for (std::uint32_t level = 0; level < levels; ++level, p = p->parent())
        if (!p || p->changeStamp() != stamps[level]) return false;
    // Zero levels means the chain was too deep to store and must go the slow way through
    // poseChanged. A remaining p means that a parent was added above the old root.
    if (levels == 0 || p) return false;
    unmovedAt = Transform::watchedChanges();
    return true;
}

void PhysicsWorld::watch(std::size_t index) {
    const Collider& c = *colliders_[index];
    StaticWatch& w = watches_[watchOf_[index]];
    // Only static colliders are watched; solids and triggers on a body move with it.
    w.transform = c.object_ && !c.body_ ? &c.transform() : nullptr;
    const std::vector<std::uint64_t>& stamps = c.poseKey_.stamps;
    w.levels = stamps.size() <= StaticWatch::kLevels ? static_cast<std::uint32_t>(stamps.size()) : 0;
    std::copy_n(stamps.begin(), w.levels, w.stamps);
    // Forces one real comparison before the shortcut in unmoved() may answer.
    w.unmovedAt = StaticWatch::kNever;
    settledAt_ = StaticWatch::kNever;
    unmovedRun_ = 0;
    if (w.transform)
        for (Transform* p = &c.transform(); p; p = p->parent()) p->watchChanges();
}

// Lists the bodies on a mask if bodies are all there is on it. False means that colliders with
// their own objects share a layer with the mask, so out stays empty and is no complete answer.
bool PhysicsWorld::bodiesOnlyOn(int layerMask, const Rigidbody* ignoreBody, std::vector<const btCollisionObject*>& out) const {
    out.clear();
    const auto mask = static_cast<std::uint32_t>(layerMask);
    if (mask & ownObjectLayers_) return false;
    // Remembers the list for the last mask asked. ignoreBody is applied afterwards, so callers
    // that differ only in it share the list. The reset value 0 is right as well: mask 0 matches
    // nothing, and onMask_ is empty then.
    if (mask != onMaskFor_) {
        onMask_.clear();
        for (const LayeredBody& b : layeredBodies_)
            if (b.layers & mask) onMask_.push_back(b);
        onMaskFor_ = mask;
    }
    for (const LayeredBody& b : onMask_)
        if (b.body != ignoreBody) out.push_back(b.object);
    return true;
}

// Measures to each body's centre of mass, not its surface: a large body reaching into the radius
// does not count while its centre is outside.
bool PhysicsWorld::bodyWithin(const glm::vec3& center, float radius, int layerMask, const Rigidbody* ignoreBody) const {
    const auto mask = static_cast<std::uint32_t>(layerMask);
    const btVector3 c = toBt(center);
    for (const LayeredBody& b : layeredBodies_)
        if (b.body != ignoreBody && (b.layers & mask) && b.object->getWorldTransform().getOrigin().distance2(c) <= radius * radius)
            return true;
    return false;
}

void PhysicsWorld::followTransforms(bool all) {
    for (Rigidbody* b : bodies_) {
        if (!b->body_) continue;
        Transform& t = b->transform();
        if (!poseChanged(t, b->poseKey_)) continue;
        const glm::quat r = t.rotation();
        const btTransform pose = toBt(t.position() + r * b->com_, r);
        b->body_->setWorldTransform(pose);
        // Moved along with the pose, so that Bullet sees a teleport and not a sweep with a
        // velocity.
        b->body_->setInterpolationWorldTransform(pose);
        // Whatever held a sleeping body up may not be at the new place, so it has to wake.
        b->body_->activate(true);
        bt_->world.updateSingleAabb(b->body_.get());
    }
    // Static colliders are looked at a slice per step (scenery rarely moves); bodies every step.
    const std::size_t n = colliders_.size();
    const std::size_t budget = all ? n : std::min<std::size_t>(n, kStaticChecksPerStep);
    // Colliders may have been removed since the last step, hence the modulo.
    std::size_t at = n ? staticCursor_ % n : 0;
    const std::uint64_t changes = Transform::watchedChanges();
    if (changes != runAt_) {
        runAt_ = changes;
        unmovedRun_ = 0;
    }
    // All colliders have been found at rest since the last change, so only the cursor moves on.
    if (settledAt_ == changes) {
        if (n) staticCursor_ = (at + budget) % n;
        return;
    }
    for (std::size_t i = 0; i < budget; ++i, at = at + 1 == n ? 0 : at + 1) {
        StaticWatch& w = watches_[watchOf_[at]];
        if (!w.transform || w.unmoved()) {
            // With 70 colliders and 32 checks a step, the run of unmoved ones reaches 70 in the
            // third step, and the checks stop until the change count moves.
            if (++unmovedRun_ >= n) settledAt_ = changes;
            continue;
        }
        unmovedRun_ = 0;
        Collider* c = colliders_[at];
        const Transform& t = *w.transform;
        const bool moved = poseChanged(t, c->poseKey_);
        // After poseChanged, which renewed the key: the watch copies the new stamps even if the
        // pose turned out equal, or the slow comparison would repeat on every visit.
        watch(at);
        if (!moved) continue;
        c->object_->setWorldTransform(toBt(t.transformPoint(c->center_), t.rotation()));
        bt_->world.updateSingleAabb(c->object_.get());
        if (!c->trigger_) bt_->world.sceneryMoved();
    }
    if (n) staticCursor_ = at;
}

void PhysicsWorld::markChangedLayers() {
    // Layers are read from the objects: a changed layer rebuilds what it belongs to.
    if (layerChanges_ == GameObject::layerChanges()) return;
    layerChanges_ = GameObject::layerChanges();
    // The count does not say which object changed, so each collider's built layer is compared with
    // its object's present one.
    for (Collider* c : colliders_)
        if (c->cachedLayer_ != c->gameObject().layer()) markDirty(*c);
}

// The order matters: changed layers mark colliders, the marked ones are rebuilt, and only then are
// there up-to-date objects to move.
void PhysicsWorld::sync() {
    markChangedLayers();
    syncStructure();
    followTransforms(false);
}

// Like sync() but with no static collider left for a later step, for when the world must match the
// transforms right now.
void PhysicsWorld::syncAll() {
    markChangedLayers();
    syncStructure();
    followTransforms(true);
}

// ---- stepping -------------------------------------------------------------------------------

void PhysicsWorld::applyPending(Rigidbody& b, float dt) {
    btRigidBody& body = *b.body_;
    if (b.kinematic_) {
        if (b.hasMovePosition_ || b.hasMoveRotation_) {
            // Whichever half was not asked for keeps its present value.
            const glm::quat r = b.hasMoveRotation_ ? b.moveRotation_ : toGlm(body.getWorldTransform().getRotation());
            const glm::vec3 p = b.hasMovePosition_ ? b.movePosition_ : b.position();
            // The interpolation pose stays behind: Bullet takes the sweep's velocity from it.
            body.setWorldTransform(toBt(p + r * b.com_, r));
        }
    } else {
        if (b.hasMovePosition_ || b.hasMoveRotation_) {
            const glm::quat r = b.hasMoveRotation_ ? b.moveRotation_ : toGlm(body.getWorldTransform().getRotation());
            const glm::vec3 p = b.hasMovePosition_ ? b.movePosition_ : b.position();
            // Unlike the kinematic case, both poses are set: a dynamic body jumps there without
            // gaining speed from the jump.
            const btTransform pose = toBt(p + r * b.com_, r);
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            bt_->world.updateSingleAabb(&body);
        }
        // Only a real push wakes the body; otherwise a sleeping one stays asleep.
        const bool pushed = b.force_ != glm::vec3(0.0f) || b.impulse_ != glm::vec3(0.0f) ||
                            b.torque_ != glm::vec3(0.0f) || b.angularImpulse_ != glm::vec3(0.0f);
        if (pushed) {
            // A force acts over the step, an impulse at once: force 10 for 0.02 s plus impulse 1
            // on mass 2 changes the speed by (0.2 + 1) / 2 = 0.6.
            const btVector3 dv = toBt(b.force_ * dt + b.impulse_) * body.getInvMass();
            body.setLinearVelocity(body.getLinearVelocity() + dv * body.getLinearFactor());
            const btVector3 dw = body.getInvInertiaTensorWorld() * toBt(b.torque_ * dt + b.angularImpulse_);
            body.setAngularVelocity(body.getAngularVelocity() + dw * body.getAngularFactor());
            body.activate(true);
        }
        // Drag 0.5 at a step of 0.02 keeps 0.99 of the speed. The clamp matters for strong drag:
        // 100 would give 1 - 2 = -1 and reverse the motion, so it stops the body instead.
        const float keep = std::max(0.0f, 1.0f - b.drag_ * dt);
        const float keepAngular = std::max(0.0f, 1.0f - b.angularDrag_ * dt);
        body.setLinearVelocity(body.getLinearVelocity() * keep);
        body.setAngularVelocity(body.getAngularVelocity() * keepAngular);
    }
    // Requests last for one step. Forces on a kinematic body are dropped here without effect.
    b.force_ = b.impulse_ = b.torque_ = b.angularImpulse_ = glm::vec3(0.0f);
    b.hasMovePosition_ = b.hasMoveRotation_ = false;
}

void PhysicsWorld::writeBack() {
    for (Rigidbody* b : bodies_) {
        // A sleeping body has not moved: its transform is already where it is.
        if (!b->body_ || !b->body_->isActive()) continue;
        const btTransform& pose = b->body_->getWorldTransform();
        const glm::quat r = toGlm(pose.getRotation());
        Transform& t = b->transform();
        // Undoes the shift made in buildBody: from the centre of mass back to the object's origin.
        t.setPositionAndRotation(toGlm(pose.getOrigin()) - r * b->com_, r);
        // Without this the next followTransforms would take the write for a move by game code, set
        // the body's pose again and never let it fall asleep.
        poseKey(t, b->poseKey_);
    }
    // Triggers carried by a body follow it.
    for (Collider* c : carried_) {
        if (!c->object_ || !c->body_) continue;
        Transform& t = c->transform();
        // Runs after the bodies' transforms are written, as the trigger's pose derives from them.
        // Bullet refreshes its bounds itself, since these objects never deactivate.
        c->object_->setWorldTransform(toBt(t.transformPoint(c->center_), t.rotation()));
    }
}

void PhysicsWorld::step(float dt) {
    if (dt <= 0.0f) return;
    sync();
    for (Rigidbody* b : bodies_)
        if (b->body_) applyPending(*b, dt);
    stepWheels(dt);
    for (Rigidbody* b : bodies_)
        if (b->body_) {
            // Taken after forces and wheels but before the solver, so that contacts can report the
            // speed of the impact and not what was left of it.
            b->preVelocity_ = toGlm(b->body_->getLinearVelocity());
            b->preAngularVelocity_ = toGlm(b->body_->getAngularVelocity());
            b->preCom_ = toGlm(b->body_->getWorldTransform().getOrigin());
        }
    // Zero substeps makes Bullet advance once by exactly dt, without its own accumulator or
    // interpolation.
    bt_->world.stepSimulation(dt, 0, dt);
    writeBack();
    dispatchContacts();
}

// ---- contacts -------------------------------------------------------------------------------

namespace {

// Fills c afresh; its contacts' storage is kept from one delivery to the next.
void fillCollision(Collision& c, Collider& self, Collider& other, const ContactPoint* pts, std::uint32_t count, bool flip) {
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    // A collider on a body is reported as the body's object, even if it sits on a child.
    c.gameObject = c.rigidbody ? &c.rigidbody->gameObject() : &other.gameObject();
    c.transform = &c.gameObject->transform();
    c.relativeVelocity = glm::vec3(0.0f);
    c.contacts.clear();
    for (std::uint32_t i = 0; i < count; ++i) {
        ContactPoint q = pts[i];
        if (flip) q.normal = -q.normal;
        q.thisCollider = &self;
        q.otherCollider = &other;
        c.contacts.push_back(q);
    }
    if (!c.contacts.empty()) {
        // The first point stands for the whole contact. Without points, as on exit, the relative
        // velocity stays zero.
        const glm::vec3 at = c.contacts.front().point;
        Rigidbody* mine = self.attachedRigidbody();
        const glm::vec3 vOther = PhysicsWorld::preStepPointVelocity(c.rigidbody, at);
        const glm::vec3 vSelf = PhysicsWorld::preStepPointVelocity(mine, at);
        // The other side as seen from this one: falling at -5 along y onto scenery gives +5.
        c.relativeVelocity = vOther - vSelf;
    }
}

// comps: room for the components' snapshot, reused from one delivery to the next.
void deliver(const ContactDelivery& d, const Collision& collision, std::vector<Ref<Component>>& comps) {
    Collider* self = d.self.get();
    Collider* other = d.other.get();
    if (!self || !other) return;
    // The collider's own object hears of the contact, and the body's object too if it is a
    // different one.
    GameObject* targets[2] = {&self->gameObject(), nullptr};
    if (Rigidbody* b = self->attachedRigidbody(); b && &b->gameObject() != &self->gameObject())
        targets[1] = &b->gameObject();
    static constexpr unsigned char kHooks[2][3] = {
        {Component::kCollisionEnterHook, Component::kCollisionStayHook, Component::kCollisionExitHook},
        {Component::kTriggerEnterHook, Component::kTriggerStayHook, Component::kTriggerExitHook}};
    const unsigned char hook = kHooks[d.trigger][d.kind];
    for (GameObject* go : targets) {
        if (!go || !go->activeInHierarchy()) continue;
        // A snapshot, since a callback may add or remove components while the list is being
        // walked.
        comps.clear();
        for (const auto& c : go->components())
            if (!c || !c->lacksContactHook(hook)) comps.emplace_back(c.get());
        for (auto& ref : comps) {
            Component* c = ref.get();
            // Checked before each call: the callback before may have destroyed or disabled this
            // component, or destroyed the other collider.
            if (!c || !c->enabled() || !d.other) continue;
            if (d.trigger) {
                if (d.kind == 0) c->onTriggerEnter(*other);
                else if (d.kind == 1) c->onTriggerStay(*other);
                else c->onTriggerExit(*other);
            } else {
                if (d.kind == 0) c->onCollisionEnter(collision);
                else if (d.kind == 1) c->onCollisionStay(collision);
                else c->onCollisionExit(collision);
            }
        }
    }
}

} // namespace

// A pair's points in finding order (its runs are next to each other in runs_), seen from ca.
void PhysicsWorld::addPoints(Pair& pair, std::size_t firstRun, std::size_t endRun) {
    pair.first = static_cast<std::uint32_t>(points_.size());
    for (std::size_t r = firstRun; r < endRun; ++r)
        for (std::uint32_t i = runs_[r].begin; i < runs_[r].end; ++i) {
            const Found& f = found_[i];
            const btManifoldPoint& pt = *f.point;
            // normalWorldOnB points from body 1 to body 0; seen from ca it must point at ca.
            const glm::vec3 normal = toGlm(pt.m_normalWorldOnB);
            ContactPoint& q = points_.emplace_back();
            // The point on cb's surface in both cases, as flip means that ca is Bullet's body 1.
            q.point = toGlm(f.flip ? pt.getPositionWorldOnA() : pt.getPositionWorldOnB());
            q.normal = f.flip ? -normal : normal;
            q.separation = pt.getDistance();
        }
    pair.count = static_cast<std::uint32_t>(points_.size()) - pair.first;
}

// Collects the touching points, groups them by collider pair, compares the pairs with those of the
// last step, and calls game code only when all of its own lists are complete.
void PhysicsWorld::dispatchContacts() {
    found_.clear();
    btCollisionDispatcher& disp = bt_->dispatcher;
    const int manifolds = disp.getNumManifolds();
    const PhysicsSettings& settings = physicsSettings();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* man = disp.getManifoldByIndexInternal(m);
        const int n = man->getNumContacts();
        // A manifold's points mostly share their two colliders: the pair is worked out again
        // only when they change.
        Collider* last0 = nullptr;
        Collider* last1 = nullptr;
        Found pair;
        bool counts = false;
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = man->getContactPoint(i);
            if (pt.getDistance() > kTouching) continue;
            Collider* c0 = colliderOf(man->getBody0(), pt.m_index0);
            Collider* c1 = colliderOf(man->getBody1(), pt.m_index1);
            if (c0 != last0 || c1 != last1 || !last0) {
                last0 = c0;
                last1 = c1;
                counts = c0 && c1 && c0 != c1;
                if (counts) {
                    const int l0 = c0->cachedLayer_, l1 = c1->cachedLayer_;
                    // Refused only if both layers are valid and the matrix bit is clear. The test
                    // is needed here because PairFilter sees a compound's layers merged.
                    counts = !(l0 >= 0 && l0 < 32 && l1 >= 0 && l1 < 32 && !(settings.matrix[l0] & (1u << l1)));
                }
                if (counts) {
                    // Ordered by serial, so a pair has the same key whichever way round Bullet
                    // lists it. Serials 7 and 3 give ca = 3, cb = 7 and flip set.
                    pair.flip = c0->serial() > c1->serial();
                    pair.ca = pair.flip ? c1 : c0;
                    pair.cb = pair.flip ? c0 : c1;
                    pair.key = PairKey{pair.ca->serial(), pair.cb->serial()};
                }
            }
            if (!counts) continue;
            // Points into Bullet's manifold, which a nested step may change; addPoints copies the
            // data before callbacks run.
            pair.point = &pt;
            found_.push_back(pair);
        }
    }
    // Grouped by pair in pair order, each pair's points in the order they were found: the runs
    // sorted by pair, a pair's runs in finding order, then their points as they stand.
    runs_.clear();
    // Keys A A B A make the runs A 0-2, B 2-3 and A 3-4; sorting brings the two A runs together.
    for (std::uint32_t i = 0; i < found_.size(); ++i) {
        if (!runs_.empty() && runs_.back().key == found_[i].key) ++runs_.back().end;
        else runs_.push_back(Run{found_[i].key, i, i + 1});
    }
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) {
        // std::sort does not keep the order of equal keys, so begin decides and preserves the
        // finding order.
        return a.key == b.key ? a.begin < b.begin : a.key < b.key;
    });

    std::vector<ContactDelivery> out;
    // Taken out of the member for the same reason as the points below: a callback may step the
    // world again.
    out.swap(deliveries_);
    auto push = [&](const Pair& p, int kind, bool withPoints) {
        const std::uint32_t count = withPoints ? p.count : 0;
        out.push_back(ContactDelivery{p.ca, p.cb, kind, p.trigger, false, p.first, count});
        out.push_back(ContactDelivery{p.cb, p.ca, kind, p.trigger, true, p.first, count});
    };
    // Like enter and exit, stay is reported while something moves: a pair of sleeping or
    // static sides is not worked on by the world and reports no stay.
    auto asleep = [](const Collider* c) {
        const Rigidbody* b = c->body_;
        // Kinematic bodies count as asleep here, so a kinematic body against scenery reports enter
        // and exit but no stay.
        return !b || !b->body_ || !b->body_->isActive() || b->isKinematic();
    };
    // Both lists are in pair order: one walk along the last step's pairs says which are known.
    current_.clear();
    points_.clear();
    std::size_t last = 0;
    for (std::size_t r = 0; r < runs_.size();) {
        std::size_t end = r + 1;
        while (end < runs_.size() && runs_[end].key == runs_[r].key) ++end;
        const Found& f = found_[runs_[r].begin];
        Pair p{f.key, f.ca, f.cb, f.ca->trigger_ || f.cb->trigger_, static_cast<std::uint32_t>(points_.size()), 0};
        while (last < previous_.size() && previous_[last].key < p.key) ++last;
        const bool known = last < previous_.size() && previous_[last].key == p.key;
        if (!known || !asleep(p.ca) || !asleep(p.cb)) {
            // Trigger callbacks receive only the other collider, so no points are gathered for
            // them.
            if (!p.trigger) addPoints(p, r, end);
            push(p, known ? 1 : 0, true);
        }
        // Recorded even when nothing was reported: a resting pair must not look like an exit now,
        // nor like a new enter when it wakes.
        current_.push_back(p);
        r = end;
    }
    // The same walk the other way round finds the exits: with last step's pairs 1, 2, 4 and this
    // step's 2, 3, pair 2 stays, 3 enters, and 1 and 4 exit.
    std::size_t now = 0;
    for (const Pair& p : previous_) {
        while (now < current_.size() && current_[now].key < p.key) ++now;
        if (now == current_.size() || !(current_[now].key == p.key)) push(p, 2, false);
    }
    // Before the callbacks, so that a nested step compares with this step's pairs and remove() can
    // strike out pairs of a collider destroyed there.
    previous_.swap(current_);
    // Callbacks may step or change the world: deliver from this step's points taken out of
    // points_ (a nested step fills it afresh), and hand the storage back when it is free.
    std::vector<ContactPoint> points;
    if (!out.empty()) points.swap(points_);
    Collision collision;
    collision.contacts.swap(collisionPoints_);
    std::vector<Ref<Component>> comps;
    comps.swap(receivers_);
    for (const ContactDelivery& d : out) {
        Collider* self = d.self.get();
        Collider* other = d.other.get();
        if (!self || !other) continue;
        // Filled anew for every delivery, because the normals, the other collider and the relative
        // velocity depend on which side receives it.
        if (!d.trigger) fillCollision(collision, *self, *other, points.data() + d.first, d.count, d.flip);
        deliver(d, collision, comps);
    }
    // Not empty if a nested step has filled it; its contents are then left alone.
    if (points_.empty()) points_.swap(points);
    // Clearing releases the Refs now rather than holding them until the next step; the capacity
    // stays.
    out.clear();
    comps.clear();
    // A nested step may have left storage of its own here, so the larger of the two is kept.
    if (deliveries_.capacity() < out.capacity()) deliveries_.swap(out);
    if (collisionPoints_.capacity() < collision.contacts.capacity()) collisionPoints_.swap(collision.contacts);
    if (receivers_.capacity() < comps.capacity()) receivers_.swap(comps);
}

} // namespace engine
