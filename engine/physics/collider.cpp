/*
 * Keeps a collider's settings and its registration with the physics world in step. Setters store a
 * value and mark the collider dirty, leaving the rebuild to the world. Queries use the world's
 * cached body and shape only while these are current, and otherwise work the answer out afresh.
 */
#include "engine/physics/collider.hpp"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {
namespace {
std::uint64_t nextColliderSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
} // namespace

Collider::Collider() : serial_(nextColliderSerial()) {}

Collider::~Collider() {
    if (registered_) PhysicsWorld::get().remove(*this);
}

void Collider::onEnable() {
    if (registered_) return;
    registered_ = true;
    PhysicsWorld::get().add(*this);
}

void Collider::onDisable() {
    if (!registered_) return;
    registered_ = false;
    PhysicsWorld::get().remove(*this);
}

void Collider::markDirty() {
    // Unregistered, only the flag is kept, so the change waits for the world to take the collider
    // in.
    if (registered_) PhysicsWorld::get().markDirty(*this);
    else dirty_ = true;
}

void Collider::setIsTrigger(bool trigger) {
    if (trigger_ == trigger) return;
    trigger_ = trigger;
    markDirty();
}

void Collider::setCenter(const glm::vec3& center) {
    center_ = center;
    markDirty();
}

void Collider::setFriction(float friction) {
    // With this argument order NaN also becomes 0.
    friction_ = std::max(0.0f, friction);
    markDirty();
}

void Collider::setFace(const glm::vec3& outwardNormal, const glm::vec3& point) {
    const float length = glm::length(outwardNormal);
    // Written negated so that a NaN length is refused too; the previous face then stays.
    if (!(length > 1e-6f)) return;
    hasFace_ = true;
    faceNormal_ = outwardNormal / length;
    // For example, normal (0, 0, 2) through (1, 0, 3) gives (0, 0, 1) and offset 3.
    faceOffset_ = glm::dot(faceNormal_, point);
    markDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (registered_ && !dirty_) return body_;
    Rigidbody* b = gameObject().getComponentInParent<Rigidbody>();
    // An inactive nearest body gives null; no search goes on above it.
    return b && b->isActiveAndEnabled() ? b : nullptr;
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    btTransform pose = toBt(t.transformPoint(center_), t.rotation());
    btVector3 lo, hi;
    if (shape_ && !dirty_) {
        shape_->getAabb(pose, lo, hi);
    } else {
        // The pose carries no scale, so the shape takes it, made positive for mirrored objects.
        auto shape = makeShape(glm::abs(t.lossyScale()));
        if (!shape) return Bounds{t.position(), glm::vec3(0.0f)};
        shape->getAabb(pose, lo, hi);
    }
    return Bounds::fromMinMax(toGlm(lo), toGlm(hi));
}

} // namespace engine
