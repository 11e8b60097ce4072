/*
 * Holds a body's mass, velocities, constraints and queued forces, and passes changes on to a
 * Bullet body while one exists. Mass, velocity and constraints reach that body in place; switching
 * gravity or kinematic state, or moving the centre of mass, marks it dirty and tells the world its
 * structure changed. Forces, impulses and move targets are only collected in members here, with a
 * wake-up of the body.
 */
#include "engine/physics/rigidbody.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/bullet_parts.hpp"

namespace engine {
namespace {
std::uint64_t nextBodySerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}
} // namespace

Rigidbody::Rigidbody() : serial_(nextBodySerial()) {}

Rigidbody::~Rigidbody() {
    // The world keeps plain pointers to its bodies, so one still registered has to leave before
    // its memory goes; after onDisable the flag is down and nothing is removed twice.
    if (registered_) PhysicsWorld::get().remove(*this);
}

void Rigidbody::onEnable() {
    if (registered_) return;
    registered_ = true;
    PhysicsWorld::get().add(*this);
}

void Rigidbody::onDisable() {
    if (!registered_) return;
    registered_ = false;
    PhysicsWorld::get().remove(*this);
}

void Rigidbody::markDirty() {
    dirty_ = true;
    if (registered_) PhysicsWorld::get().markStructureDirty();
}

void Rigidbody::activate() const {
    if (body_) body_->activate(true);
}

void Rigidbody::setMass(float mass) {
    // Bullet takes a mass of zero to mean an immovable static object, so zero and negative values
    // are raised to 0.0001.
    mass_ = std::max(mass, 1e-4f);
    if (body_ && !kinematic_) {
        btVector3 inertia(0, 0, 0);
        // Without a compound shape there is nothing to work the inertia out from, so a tenth of
        // the mass stands on each axis: 1 for a mass of 10.
        if (compound_) compound_->calculateLocalInertia(mass_, inertia);
        else inertia = btVector3(0.1f, 0.1f, 0.1f) * mass_;
        body_->setMassProps(mass_, inertia);
        body_->updateInertiaTensor();
        localInertia_ = toGlm(inertia);
        if (useGravity_) body_->setGravity(toBt(physicsSettings().gravity));
    }
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    markDirty();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    markDirty();
}

void Rigidbody::setConstraints(std::uint32_t constraints) {
    constraints_ = constraints;
    const std::uint32_t k = constraints;
    const glm::vec3 lf(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1);
    const glm::vec3 af(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1);
    // A frozen axis has factor 0: with FreezePositionY, (3, -2, 0) becomes (3, 0, 0). Bullet's
    // factors limit only later changes, so speed already there is cancelled by hand, here and on
    // the body.
    velocity_ *= lf;
    angularVelocity_ *= af;
    if (body_) {
        body_->setLinearFactor(toBt(lf));
        body_->setAngularFactor(toBt(af));
        body_->setLinearVelocity(body_->getLinearVelocity() * toBt(lf));
        body_->setAngularVelocity(body_->getAngularVelocity() * toBt(af));
        activate();
    }
}

glm::vec3 Rigidbody::centerOfMass() const { return com_; }

void Rigidbody::setCenterOfMass(const glm::vec3& local) {
    com_ = local;
    comExplicit_ = true;
    markDirty();
}

void Rigidbody::resetCenterOfMass() {
    comExplicit_ = false;
    markDirty();
}

glm::vec3 Rigidbody::worldCenterOfMass() const {
    // From the transform, which the body follows: a transform moved by code since the last step
    // has not reached the body yet, and a lever arm from its old place gives a huge torque.
    const Transform& t = transform();
    if (body_) return t.position() + t.rotation() * com_;
    return t.transformPoint(com_);
}

glm::vec3 Rigidbody::velocity() const { return body_ ? toGlm(body_->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const glm::vec3& v) {
    velocity_ = v;
    if (body_ && !kinematic_) {
        // The factor keeps frozen axes at zero, since Bullet does not apply it to a velocity set
        // directly.
        body_->setLinearVelocity(toBt(v) * body_->getLinearFactor());
        activate();
    }
}

glm::vec3 Rigidbody::angularVelocity() const { return body_ ? toGlm(body_->getAngularVelocity()) : angularVelocity_; }

void Rigidbody::setAngularVelocity(const glm::vec3& w) {
    angularVelocity_ = w;
    if (body_ && !kinematic_) {
        body_->setAngularVelocity(toBt(w) * body_->getAngularFactor());
        activate();
    }
}

void Rigidbody::sleep() {
    if (kinematic_) return;
    velocity_ = angularVelocity_ = glm::vec3(0.0f);
    if (!body_) {
        startAsleep_ = true;
        return;
    }
    body_->setLinearVelocity(btVector3(0, 0, 0));
    body_->setAngularVelocity(btVector3(0, 0, 0));
    body_->setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::isSleeping() const { return body_ ? body_->getActivationState() == ISLAND_SLEEPING : startAsleep_; }

void Rigidbody::setVelocities(const glm::vec3& v, const glm::vec3& w) {
    setVelocity(v);
    setAngularVelocity(w);
}

glm::vec3 Rigidbody::getPointVelocity(const glm::vec3& p) const {
    // Spin adds angular velocity cross lever arm: with no linear velocity and a spin of (0, 2, 0),
    // a point 3 along x from the centre moves at (0, 0, -6).
    return velocity() + glm::cross(angularVelocity(), p - worldCenterOfMass());
}

glm::vec3 Rigidbody::position() const { return transform().position(); }
glm::quat Rigidbody::rotation() const { return transform().rotation(); }

void Rigidbody::movePosition(const glm::vec3& position) {
    // Only the target is stored, so position() does not change with this call, and a second call
    // before it is used replaces the first.
    movePosition_ = position;
    hasMovePosition_ = true;
    activate();
}

void Rigidbody::moveRotation(const glm::quat& rotation) {
    moveRotation_ = glm::normalize(rotation);
    hasMoveRotation_ = true;
    activate();
}

void Rigidbody::addForce(const glm::vec3& f, ForceMode mode) {
    // The four modes end in two sums, using the mass at the time of the call: at mass 2, an
    // Acceleration of 3 adds 6 to force_ and a VelocityChange of 3 adds 6 to impulse_.
    switch (mode) {
    case ForceMode::Force: force_ += f; break;
    case ForceMode::Acceleration: force_ += f * mass_; break;
    case ForceMode::Impulse: impulse_ += f; break;
    case ForceMode::VelocityChange: impulse_ += f * mass_; break;
    }
    activate();
}

void Rigidbody::addRelativeForce(const glm::vec3& f, ForceMode mode) { addForce(rotation() * f, mode); }

void Rigidbody::addTorque(const glm::vec3& t, ForceMode mode) {
    // Mass-free modes scale by the inertia about the torque's own axis.
    auto inertiaAbout = [&](const glm::vec3& axis) {
        const float len = std::sqrt(glm::dot(axis, axis));
        if (len <= 0.0f) return 0.0f;
        // localInertia_ lies along the body's own axes, hence the turn into its frame. Squared
        // components weigh it: local axis (0.6, 0.8, 0) with inertia (1, 2, 3) gives 0.36 + 1.28 =
        // 1.64.
        const glm::vec3 localAxis = glm::inverse(rotation()) * (axis / len);
        return glm::dot(localAxis * localAxis, localInertia_);
    };
    switch (mode) {
    case ForceMode::Force: torque_ += t; break;
    case ForceMode::Acceleration: torque_ += t * inertiaAbout(t); break;
    case ForceMode::Impulse: angularImpulse_ += t; break;
    case ForceMode::VelocityChange: angularImpulse_ += t * inertiaAbout(t); break;
    }
    activate();
}

void Rigidbody::addRelativeTorque(const glm::vec3& t, ForceMode mode) { addTorque(rotation() * t, mode); }

void Rigidbody::addForceAtPosition(const glm::vec3& f, const glm::vec3& p, ForceMode mode) {
    addForce(f, mode);
    const glm::vec3 torque = glm::cross(p - worldCenterOfMass(), f);
    switch (mode) {
    case ForceMode::Force: torque_ += torque; break;
    // Mass, not inertia, scales this torque: f is a linear acceleration here, and the force behind
    // it is f * mass_.
    case ForceMode::Acceleration: torque_ += torque * mass_; break;
    case ForceMode::Impulse: angularImpulse_ += torque; break;
    case ForceMode::VelocityChange: angularImpulse_ += torque * mass_; break;
    }
}

void Rigidbody::addForceAtPositions(const glm::vec3& f, std::span<const glm::vec3> points) {
    if (points.empty()) return;
    const glm::vec3 centre = worldCenterOfMass();
    for (const glm::vec3& p : points) {
        force_ += f;
        torque_ += glm::cross(p - centre, f);
    }
    activate();
}

void Rigidbody::addExplosionForce(float force, const glm::vec3& center, float radius, float upwardsModifier,
                                  ForceMode mode) {
    glm::vec3 nearest = worldCenterOfMass();
    if (body_ && compound_) {
        btVector3 lo, hi;
        body_->getAabb(lo, hi);
        nearest = glm::clamp(center, toGlm(lo), toGlm(hi));
    }
    const glm::vec3 d = nearest - center;
    const float distance = std::sqrt(glm::dot(d, d));
    if (radius > 0.0f && distance > radius) return;
    // Linear fall: radius 10 and distance 4 leave 0.6. A radius of zero or less means no limit and
    // full strength.
    const float falloff = radius > 0.0f ? 1.0f - distance / radius : 1.0f;
    // Direction is taken from a centre lowered by upwardsModifier, while the distance used the
    // real one: nearest 3 along x and a modifier of 4 give (0.6, 0.8, 0).
    glm::vec3 dir = nearest - (center - glm::vec3(0.0f, upwardsModifier, 0.0f));
    const float len = std::sqrt(glm::dot(dir, dir));
    dir = len > 1e-6f ? dir / len : glm::vec3(0.0f, 1.0f, 0.0f);
    addForceAtPosition(dir * (force * falloff), nearest, mode);
}

} // namespace engine
