#pragma once

// Internal to engine/physics.

#include <cstdint>

#include <BulletDynamics/Dynamics/btRigidBody.h>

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
        const Lanes omegab = rotate(flip<1, 1, 1, 0>(q), omega1);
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
        const Lanes omega2 = rotate(q, omegab - BodyVelocityLanes::load(div));
        const Lanes gf = omega2 - omega1;
        return btVector3(gf[0], gf[1], gf[2]);
    }

private:
    using Bits = std::uint32_t __attribute__((vector_size(16)));

    template <int X, int Y, int Z, int W>
    static Lanes pick(Lanes v) {
        return __builtin_shufflevector(v, v, X, Y, Z, W);
    }
    // Lanes marked 1 negated (exactly: the sign bit).
    template <int X, int Y, int Z, int W>
    static Lanes flip(Lanes v) {
        constexpr std::uint32_t s = 0x80000000u;
        return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) ^ Bits{X * s, Y * s, Z * s, W * s});
    }

    // A vector times the rows: Bullet's matrix product order, first two terms summed first.
    static Lanes timesRows(const Lanes (&rows)[3], Lanes v) {
        return (rows[0] * pick<0, 0, 0, 0>(v) + rows[1] * pick<1, 1, 1, 1>(v)) + rows[2] * pick<2, 2, 2, 2>(v);
    }

    // btVector3::getSkewSymmetricMatrix's rows: (0, -z, y), (z, 0, -x), (-y, x, 0).
    static Lanes skewRow0(Lanes v) { return flip<0, 1, 0, 0>(__builtin_shufflevector(v, Lanes{}, 4, 2, 1, 4)); }
    static Lanes skewRow1(Lanes v) { return flip<0, 0, 1, 0>(__builtin_shufflevector(v, Lanes{}, 2, 4, 0, 4)); }
    static Lanes skewRow2(Lanes v) { return flip<1, 0, 0, 0>(__builtin_shufflevector(v, Lanes{}, 1, 0, 4, 4)); }

    // Quaternions as lanes x, y, z, w. q * v (btQuaternion times btVector3); the last lane's
    // subtractions are additions of negated products.
    static Lanes times(Lanes q, Lanes v) {
        const Lanes a = flip<0, 0, 0, 1>(pick<3, 3, 3, 0>(q)) * pick<0, 1, 2, 0>(v);
        const Lanes b = flip<0, 0, 0, 1>(pick<1, 2, 0, 1>(q)) * pick<2, 0, 1, 1>(v);
        const Lanes c = pick<2, 0, 1, 2>(q) * pick<1, 2, 0, 2>(v);
        return (a + b) - c;
    }

    // p *= q (btQuaternion::operator*=).
    static Lanes product(Lanes p, Lanes q) {
        const Lanes a = pick<3, 3, 3, 3>(p) * q;
        const Lanes b = flip<0, 0, 0, 1>(pick<0, 1, 2, 0>(p)) * pick<3, 3, 3, 0>(q);
        const Lanes c = flip<0, 0, 0, 1>(pick<1, 2, 0, 1>(p)) * pick<2, 0, 1, 1>(q);
        const Lanes d = pick<2, 0, 1, 2>(p) * pick<1, 2, 0, 2>(q);
        return ((a + b) + c) - d;
    }

    // quatRotate(q, v): v's lanes x, y, z turned; the last lane is not part of the answer.
    static Lanes rotate(Lanes q, Lanes v) { return product(times(q, v), flip<1, 1, 1, 0>(q)); }
};

} // namespace engine
