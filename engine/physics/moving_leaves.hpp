#pragma once

// Internal to engine/physics.

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine {

class DynamicsWorld;
class NeighbourBroadphase;

// The moving objects' broadphase leaves side by side, in creation order: every short ray query
// looks at all of them, and following each object to its proxy and its leaf costs a cache miss
// a link. The list is gathered again when moving() is (objects came or went: so did their
// proxies), the boxes, the leaves' own, read again whenever the broadphase may have moved one.
class MovingLeaves {
public:
    struct Leaf {
        btDbvtVolume box; // the leaf's volume
        const btCollisionObject* object;
        const btDbvtProxy* proxy;
    };
    // The objects of world.moving() that have a proxy, by unique id, with their leaves' boxes now.
    const std::vector<Leaf>& current(DynamicsWorld& world, const NeighbourBroadphase& broadphase);

private:
    std::vector<Leaf> leaves_;
    std::uint64_t movingBuild_ = 0, leafStamp_ = 0;
};

} // namespace engine
