#pragma once

// Internal to engine/physics.

#include <LinearMath/btMatrix3x3.h>

#include "engine/physics/body_velocity_lanes.hpp"

namespace engine {

namespace basis_rotation_detail {

template <int I>
BodyVelocityLanes::Lanes fromLargestDiagonal(const btMatrix3x3& m) {
    constexpr int J = (I + 1) % 3, K = (I + 2) % 3;
    btScalar s = btSqrt(m[I][I] - m[J][J] - m[K][K] + btScalar(1.0));
    btScalar temp[4];
    temp[I] = s * btScalar(0.5);
    s = btScalar(0.5) / s;
    temp[3] = (m[K][J] - m[J][K]) * s;
    temp[J] = (m[J][I] + m[I][J]) * s;
    temp[K] = (m[K][I] + m[I][K]) * s;
    return BodyVelocityLanes::Lanes{temp[0], temp[1], temp[2], temp[3]};
}

} // namespace basis_rotation_detail

// btMatrix3x3::getRotation as lanes x, y, z, w: the same operations in the same order (the same
// quaternion to the bit), with the largest diagonal entry's row picked by a branch instead of
// worked out as indices at run time.
inline BodyVelocityLanes::Lanes rotationOf(const btMatrix3x3& m) {
    using basis_rotation_detail::fromLargestDiagonal;
    const btScalar trace = m[0].x() + m[1].y() + m[2].z();
    if (trace > btScalar(0.0)) {
        btScalar s = btSqrt(trace + btScalar(1.0));
        const btScalar w = s * btScalar(0.5);
        s = btScalar(0.5) / s;
        return BodyVelocityLanes::Lanes{(m[2].y() - m[1].z()) * s, (m[0].z() - m[2].x()) * s, (m[1].x() - m[0].y()) * s, w};
    }
    if (m[0].x() < m[1].y()) return m[1].y() < m[2].z() ? fromLargestDiagonal<2>(m) : fromLargestDiagonal<1>(m);
    return m[0].x() < m[2].z() ? fromLargestDiagonal<2>(m) : fromLargestDiagonal<0>(m);
}

} // namespace engine
