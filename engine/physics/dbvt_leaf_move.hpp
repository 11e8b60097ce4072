#pragma once

// Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// What btDbvtBroadphase::setAabb does for a proxy in its moving tree (one not at rest) with its
// pair search deferred, in our code: the library's operations in its order, so the tree comes
// out node for node as Bullet leaves it (node memory reused as it reuses it), and so do the stage
// lists and the update counters. Every moving body's box is moved so each step, and most leave
// their leaf's few centimetres of margin, which takes the leaf out and puts it back in.
// True when Bullet would search for pairs now (the box left its leaf).
bool moveDynamicProxy(btDbvtBroadphase& broadphase, btDbvtProxy& proxy, const btVector3& aabbMin, const btVector3& aabbMax);

// btDbvt::optimizeIncremental(passes) in our code, node for node as Bullet does it: each pass
// takes the leaf at the end of the next path down, rebalancing on the way, out and in again.
void optimizeIncrementally(btDbvt& tree, int passes);

} // namespace engine
