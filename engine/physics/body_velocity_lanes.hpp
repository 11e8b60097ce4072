#pragma once

// Internal to engine/physics.

#include <BulletDynamics/Dynamics/btRigidBody.h>

namespace engine {

// A body's velocities held in registers while a run of impulses acts on it (its wheels' springs,
// hard stops and tyres, a few dozen a step; its pose and inertia stay as they are meanwhile).
// Each lane does exactly the scalar operations of Bullet's inline getVelocityInLocalPoint,
// applyImpulse and computeImpulseDenominator, in their order, so the results are the same to
// the bit, in well under half the instructions.
class BodyVelocityLanes {
public:
    using Lanes = float __attribute__((vector_size(16)));

    static Lanes load(const btVector3& v) { return Lanes{v.x(), v.y(), v.z(), 0.0f}; }

    explicit BodyVelocityLanes(const btRigidBody& rb)
        : linear_(load(rb.getLinearVelocity())), angular_(load(rb.getAngularVelocity())),
          linearFactor_(load(rb.getLinearFactor())), angularFactor_(load(rb.getAngularFactor())),
          inverseMass_(rb.getInvMass()) {
        const btMatrix3x3& m = rb.getInvInertiaTensorWorld();
        for (int k = 0; k < 3; ++k) {
            inertiaRows_[k] = load(m[k]);
            inertiaColumns_[k] = Lanes{m[0][k], m[1][k], m[2][k], 0.0f};
        }
    }

    // rb.getVelocityInLocalPoint(rel).
    Lanes velocityAt(Lanes rel) const { return linear_ + cross(angular_, rel); }

    // rb.applyImpulse(impulse, rel).
    void applyImpulse(Lanes impulse, Lanes rel) {
        if (inverseMass_ == 0.0f) return;
        linear_ += linearChange(impulse);
        angular_ += angularChange(impulse, rel);
    }

    // What applyImpulse(impulse, rel) adds to the linear and to the angular velocity.
    Lanes linearChange(Lanes impulse) const { return impulse * linearFactor_ * inverseMass_; }
    Lanes angularChange(Lanes impulse, Lanes rel) const {
        const Lanes torque = cross(rel, impulse * linearFactor_);
        // Bullet's matrix times vector: each row's dot product, first two terms summed first.
        const Lanes turned = inertiaColumns_[0] * torque[0] + inertiaColumns_[1] * torque[1] + inertiaColumns_[2] * torque[2];
        return turned * angularFactor_;
    }

    // rb.computeImpulseDenominator(pos, normal), pos given as rel = pos - centre of mass.
    float impulseDenominator(Lanes rel, Lanes normal) const {
        const Lanes c0 = cross(rel, normal);
        // Bullet's vector times matrix: each column's dot product, first two terms summed first.
        const Lanes c0I = inertiaRows_[0] * c0[0] + inertiaRows_[1] * c0[1] + inertiaRows_[2] * c0[2];
        return inverseMass_ + dot(normal, cross(c0I, rel));
    }

    void storeTo(btRigidBody& rb) const {
        rb.setLinearVelocity(btVector3(linear_[0], linear_[1], linear_[2]));
        rb.setAngularVelocity(btVector3(angular_[0], angular_[1], angular_[2]));
    }

    // btVector3::dot's order: x and y first, then z.
    static float dot(Lanes a, Lanes b) {
        const Lanes p = a * b;
        return p[0] + p[1] + p[2];
    }

    // btVector3::cross, lane by lane.
    static Lanes cross(Lanes a, Lanes b) { return yzx(a) * zxy(b) - zxy(a) * yzx(b); }

private:
    static Lanes yzx(Lanes a) { return Lanes{a[1], a[2], a[0], a[3]}; }
    static Lanes zxy(Lanes a) { return Lanes{a[2], a[0], a[1], a[3]}; }

    Lanes linear_, angular_, linearFactor_, angularFactor_;
    float inverseMass_;
    Lanes inertiaRows_[3], inertiaColumns_[3];
};

} // namespace engine
