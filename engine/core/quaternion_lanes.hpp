#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Bullet's inline quaternion products on lanes x, y, z, w: each lane does the scalar operations
// of btQuaternion's operators in their order (a subtraction as the addition of the negated
// product, which is the same), so the results are the same to the bit. glm's quaternion product
// does the same operations in the same order, with its quaternions' x, y, z, w in memory.
namespace quaternion_lanes {

using Lanes = float __attribute__((vector_size(16)));

template <int X, int Y, int Z, int W>
Lanes pick(Lanes v) {
    return __builtin_shufflevector(v, v, X, Y, Z, W);
}

// A vector's x, y, z in lanes (the last 0): x and y as one 8-byte load, z alone, nothing read
// past the vector.
inline Lanes load(const glm::vec3& v) {
    using Pair = float __attribute__((vector_size(8)));
    Pair xy;
    std::memcpy(&xy, &v.x, sizeof xy);
    return __builtin_shufflevector(xy, Pair{v.z, 0.0f}, 0, 1, 2, 3);
}

// A glm quaternion's x, y, z, w, as it keeps them.
inline Lanes load(const glm::quat& q) {
    static_assert(sizeof(glm::quat) == 16 && offsetof(glm::quat, x) == 0 && offsetof(glm::quat, w) == 12);
    Lanes l;
    std::memcpy(&l, &q.x, sizeof l);
    return l;
}

// The lanes marked 1 negated (the sign bit: exact).
template <int X, int Y, int Z, int W>
Lanes flip(Lanes v) {
    using Bits = std::uint32_t __attribute__((vector_size(16)));
    constexpr std::uint32_t s = 0x80000000u;
    return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) ^ Bits{X * s, Y * s, Z * s, W * s});
}

// btQuaternion::inverse.
inline Lanes inverse(Lanes q) { return flip<1, 1, 1, 0>(q); }

// q * v (btQuaternion times btVector3; v's last lane unused).
inline Lanes times(Lanes q, Lanes v) {
    const Lanes a = flip<0, 0, 0, 1>(pick<3, 3, 3, 0>(q)) * pick<0, 1, 2, 0>(v);
    const Lanes b = flip<0, 0, 0, 1>(pick<1, 2, 0, 1>(q)) * pick<2, 0, 1, 1>(v);
    const Lanes c = pick<2, 0, 1, 2>(q) * pick<1, 2, 0, 2>(v);
    return (a + b) - c;
}

// p * q (btQuaternion's product, and p *= q; glm's p * q).
inline Lanes product(Lanes p, Lanes q) {
    const Lanes a = pick<3, 3, 3, 3>(p) * q;
    const Lanes b = flip<0, 0, 0, 1>(pick<0, 1, 2, 0>(p)) * pick<3, 3, 3, 0>(q);
    const Lanes c = flip<0, 0, 0, 1>(pick<1, 2, 0, 1>(p)) * pick<2, 0, 1, 1>(q);
    const Lanes d = pick<2, 0, 1, 2>(p) * pick<1, 2, 0, 2>(q);
    return ((a + b) + c) - d;
}

// quatRotate(q, v): v's lanes x, y, z turned; the last lane is not part of the answer.
inline Lanes rotate(Lanes q, Lanes v) { return product(times(q, v), inverse(q)); }

// glm's q * v, q's lanes x, y, z, w as glm keeps them. Its cross(a, b) is, lane by lane,
// yzx(a * yzx(b) - yzx(a) * b): each shuffle of a cross's result is folded into what uses it.
inline Lanes glmRotated(Lanes q, Lanes v) {
    const Lanes qYzx = pick<1, 2, 0, 3>(q);
    const Lanes uvZxy = q * pick<1, 2, 0, 3>(v) - qYzx * v;
    const Lanes uuvZxy = q * pick<2, 0, 1, 3>(uvZxy) - qYzx * pick<1, 2, 0, 3>(uvZxy);
    return v + pick<1, 2, 0, 3>(uvZxy * pick<3, 3, 3, 3>(q) + uuvZxy) * 2.0f;
}

} // namespace quaternion_lanes
} // namespace engine
