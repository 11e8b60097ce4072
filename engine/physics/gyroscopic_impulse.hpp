#pragma once

// Internal to engine/physics.

#include <BulletDynamics/Dynamics/btRigidBody.h>

#include "engine/core/quaternion_lanes.hpp"
#include "engine/physics/basis_rotation.hpp"
#include "engine/physics/body_velocity_lanes.hpp"

namespace engine {

// btRigidBody::computeGyroscopicImpulseImplicit_Body (one Newton step in body axes, Bullet's
// default gyroscopic term for every awake body every step) without the call into the library.
// Each lane does the scalar operations of Bullet's inline quaternion, vector and matrix
// arithmetic in their order, the inertia matrix's zero entries included, so the impulse is the
// same to the bit.
class GyroscopicImpulse {
public:
    using Lanes = BodyVelocityLanes::Lanes;

    static btVector3 of(const btRigidBody& body, btScalar step) {
        const btVector3& inverseInertia = body.getInvInertiaDiagLocal();
        const btScalar ix = inverseInertia.x() != btScalar(0) ? btScalar(1) / inverseInertia.x() : btScalar(0);
        const btScalar iy = inverseInertia.y() != btScalar(0) ? btScalar(1) / inverseInertia.y() : btScalar(0);
        const btScalar iz = inverseInertia.z() != btScalar(0) ? btScalar(1) / inverseInertia.z() : btScalar(0);
        const Lanes omega1 = BodyVelocityLanes::load(body.getAngularVelocity());
        const Lanes q = rotationOf(body.getWorldTransform().getBasis());

        // The inertia's rows (and columns: it is diagonal).
        const Lanes ib[3] = {{ix, 0, 0, 0}, {0, iy, 0, 0}, {0, 0, iz, 0}};
        const Lanes omegab = quaternion_lanes::rotate(quaternion_lanes::inverse(q), omega1);
        const Lanes ibo = timesRows(ib, omegab);
        const Lanes f = BodyVelocityLanes::cross(omegab, ibo) * step;

        // J = Ib + (skew(omegab) * Ib - skew(Ib * omegab)) * step, row by row.
        const Lanes skew0[3] = {skewRow0(omegab), skewRow1(omegab), skewRow2(omegab)};
        const Lanes skew1[3] = {skewRow0(ibo), skewRow1(ibo), skewRow2(ibo)};
        btMatrix3x3 j;
        for (int r = 0; r < 3; ++r) {
            const Lanes row = ib[r] + (timesRows(ib, skew0[r]) - skew1[r]) * step;
            j[r].setValue(row[0], row[1], row[2]);
        }
        const btVector3 div = j.solve33(btVector3(f[0], f[1], f[2]));
        const Lanes omega2 = quaternion_lanes::rotate(q, omegab - BodyVelocityLanes::load(div));
        const Lanes gf = omega2 - omega1;
        return btVector3(gf[0], gf[1], gf[2]);
    }

private:
    // A vector times the rows: Bullet's matrix product order, first two terms summed first.
    static Lanes timesRows(const Lanes (&rows)[3], Lanes v) {
        using quaternion_lanes::pick;
        return (rows[0] * pick<0, 0, 0, 0>(v) + rows[1] * pick<1, 1, 1, 1>(v)) + rows[2] * pick<2, 2, 2, 2>(v);
    }

    // btVector3::getSkewSymmetricMatrix's rows: (0, -z, y), (z, 0, -x), (-y, x, 0).
    static Lanes skewRow0(Lanes v) { return quaternion_lanes::flip<0, 1, 0, 0>(__builtin_shufflevector(v, Lanes{}, 4, 2, 1, 4)); }
    static Lanes skewRow1(Lanes v) { return quaternion_lanes::flip<0, 0, 1, 0>(__builtin_shufflevector(v, Lanes{}, 2, 4, 0, 4)); }
    static Lanes skewRow2(Lanes v) { return quaternion_lanes::flip<1, 0, 0, 0>(__builtin_shufflevector(v, Lanes{}, 1, 0, 4, 4)); }
};

} // namespace engine
