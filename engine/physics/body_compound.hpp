#pragma once

// Internal to engine/physics.

#include <cstring>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

#include "engine/physics/body_velocity_lanes.hpp"

namespace engine {

// A body's colliders as Bullet's compound. Bullet asks for the box of every awake body twice a
// step (where it is and where it is headed); this is the library's getAabb with the same
// operations in the same order (the same box to the bit), each row of its dot products a lane,
// built with our code instead of called across the library boundary.
class BodyCompound final : public btCompoundShape {
public:
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        Lanes half{}, centre{};
        // With no children the local box is not a box: the margin round the origin, as Bullet has it.
        if (m_children.size()) {
            half = btScalar(0.5) * (whole(m_localAabbMax) - whole(m_localAabbMin));
            centre = btScalar(0.5) * (whole(m_localAabbMax) + whole(m_localAabbMin));
        }
        half += getMargin();
        // The basis's columns, a row a lane: Bullet's dot product of each row, first two terms first.
        const btMatrix3x3& b = t.getBasis();
        const Lanes r0 = whole(b[0]), r1 = whole(b[1]), r2 = whole(b[2]);
        const Lanes low = __builtin_shufflevector(r0, r1, 0, 4, 1, 5), high = __builtin_shufflevector(r0, r1, 2, 6, 3, 7);
        const Lanes column[3] = {__builtin_shufflevector(low, r2, 0, 1, 4, 7), __builtin_shufflevector(low, r2, 2, 3, 5, 7),
                                 __builtin_shufflevector(high, r2, 0, 1, 6, 7)};
        const Lanes inWorld = (centre[0] * column[0] + centre[1] * column[1]) + centre[2] * column[2] + whole(t.getOrigin());
        const Lanes extent = (half[0] * magnitude(column[0]) + half[1] * magnitude(column[1])) + half[2] * magnitude(column[2]);
        const Lanes lo = inWorld - extent, hi = inWorld + extent;
        aabbMin = btVector3(lo[0], lo[1], lo[2]);
        aabbMax = btVector3(hi[0], hi[1], hi[2]);
    }

private:
    using Lanes = BodyVelocityLanes::Lanes;

    // A vector's four floats as they lie (x, y, z and the unused fourth): one load.
    static Lanes whole(const btVector3& v) {
        Lanes lanes;
        std::memcpy(&lanes, &v, sizeof lanes);
        return lanes;
    }

    // |v| lane by lane: the sign bit cleared, as fabs does.
    static Lanes magnitude(Lanes v) {
        using Bits = unsigned __attribute__((vector_size(16)));
        return reinterpret_cast<Lanes>(reinterpret_cast<Bits>(v) & 0x7fffffffu);
    }
};

} // namespace engine
