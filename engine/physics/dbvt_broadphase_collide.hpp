#pragma once

// Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// btDbvtBroadphase::collide (a step's part of the pair search) in our code: the library's
// operations in its order, its trees' rebalancing done by our copy of it, so that the trees,
// the pairs and the counters come out as Bullet leaves them.
void collideBroadphase(btDbvtBroadphase& broadphase, btDispatcher* dispatcher);

} // namespace engine
