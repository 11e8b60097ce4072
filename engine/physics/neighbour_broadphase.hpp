#pragma once

// Internal to engine/physics.

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/resting_grid.hpp"

namespace engine {

// Bullet's dbvt broadphase, except that a box which moved meets the objects at rest (its fixed
// set: the scenery, and whatever stayed put for a while) from a list of those near it, kept while
// the box stays inside the reach it was made for and nothing came to rest or left rest, instead
// of a walk of their whole tree at every move. The pairs made stay the same, and so does the order
// they are made in: the solver goes through contacts in that order, so the race depends on it.
// While nothing but static objects is in it (a scene being built), a new static box looks for no
// pairs: two static objects never pair.
class NeighbourBroadphase : public btDbvtBroadphase {
public:
    // Bullet rebalances its resting tree by 1 % of its leaves a step whenever a box came to rest
    // in the last hundred steps or so: with a track's ~1,200 resting leaves, a dozen walks down
    // and up a tree too big for the first-level cache nearly every step, a twentieth of a race's
    // time. One a step is plenty: a moving box meets the resting ones from its own list, not by
    // walking the tree.
    NeighbourBroadphase() { m_fupdates = 0; }
    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;

    // Changed by every call that may move a leaf or give a proxy another one: what was read of
    // the leaves holds while this stays.
    std::uint64_t leafStamp() const { return leafStamp_; }

private:
    using Resting = RestingGrid::Leaf;
    struct Neighbours {
        int proxyId = 0;
        std::uint64_t restingVersion = 0;
        btDbvtVolume reach;
        std::vector<Resting> resting; // the resting leaves whose boxes meet the reach, in no order
    };
    struct Met {
        btDbvtProxy* proxy;
        bool known; // the pair exists already
        std::uint64_t treeOrder;
    };
    Neighbours& neighboursOf(const btDbvtProxy* proxy);
    void forget(const btBroadphaseProxy* proxy);
    void collideWithResting(btDbvtProxy* proxy);

    bool pairless(const btBroadphaseProxy* proxy) const;
    int movers_ = 0; // proxies of objects that are not static
    std::uint64_t leafStamp_ = 0;

    std::vector<Neighbours> neighbours_; // of the moving boxes
    std::vector<int> slot_;              // by proxy id: index in neighbours_, or -1
    std::uint64_t restingVersion_ = 1;   // changes whenever the resting set does
    std::vector<Met> met_;               // reused from call to call
    // The resting leaves, kept beside the resting tree: a moving box's neighbours are gathered
    // from the cells under it instead of a walk through the tree's scattered nodes.
    RestingGrid resting_;
};

} // namespace engine
