#pragma once

// Internal to engine/physics.

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace engine {

// A body's colliders as Bullet's compound. Bullet asks for the box of every awake body twice a
// step (where it is and where it is headed); this is the library's getAabb with the same
// operations in the same order (the same box to the bit), built with our code instead of called
// across the library boundary.
class BodyCompound final : public btCompoundShape {
public:
    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override {
        btVector3 localHalfExtents = btScalar(0.5) * (m_localAabbMax - m_localAabbMin);
        btVector3 localCenter = btScalar(0.5) * (m_localAabbMax + m_localAabbMin);
        // With no children the local box is not a box: the margin round the origin, as Bullet has it.
        if (!m_children.size()) {
            localHalfExtents.setValue(0, 0, 0);
            localCenter.setValue(0, 0, 0);
        }
        const btScalar margin = getMargin();
        localHalfExtents += btVector3(margin, margin, margin);
        const btMatrix3x3 absBasis = t.getBasis().absolute();
        const btVector3 center = t(localCenter);
        const btVector3 extent = localHalfExtents.dot3(absBasis[0], absBasis[1], absBasis[2]);
        aabbMin = center - extent;
        aabbMax = center + extent;
    }
};

} // namespace engine
