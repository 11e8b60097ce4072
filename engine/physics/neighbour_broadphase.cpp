#include "engine/physics/neighbour_broadphase.hpp"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/dbvt_broadphase_collide.hpp"
#include "engine/physics/dbvt_leaf_move.hpp"
#include "engine/physics/dbvt_leaf_walk.hpp"
#include "engine/physics/dbvt_pair_maker.hpp"

namespace engine {
namespace {

// How far around a moving box its resting neighbours are gathered: a car at speed goes a few
// steps before it leaves that reach.
constexpr btScalar kReach = 6.0f;

// A leaf's path from the root, the root's branch in the top bit (1: second child). Bullet's walk
// takes a node's second child first, so it meets leaves in falling order of these keys. False
// when the tree is too deep for 64 bits.
bool pathKey(const btDbvtNode* leaf, std::uint64_t& key) {
    key = 0;
    int depth = 0;
    for (const btDbvtNode* n = leaf; n->parent; n = n->parent, ++depth)
        key = (key >> 1) | (static_cast<std::uint64_t>(n->parent->childs[1] == n) << 63);
    return depth <= 64;
}

// The world's pair filter never pairs two static objects; a box with no object may pair with any.
bool isStatic(const void* clientObject) {
    return clientObject && static_cast<const btCollisionObject*>(clientObject)->isStaticObject();
}

} // namespace

bool NeighbourBroadphase::pairless(const btBroadphaseProxy* proxy) const { return movers_ == 0 && isStatic(proxy->m_clientObject); }

btBroadphaseProxy* NeighbourBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                    void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                    btDispatcher* dispatcher) {
    const bool mover = !isStatic(userPtr);
    m_deferedcollide = !mover && movers_ == 0;
    btBroadphaseProxy* proxy =
        btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup, collisionFilterMask, dispatcher);
    m_deferedcollide = false;
    movers_ += mover;
    ++leafStamp_;
    return proxy;
}

void NeighbourBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                  btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    ++leafStamp_;
    const bool wasResting = proxy->stage == STAGECOUNT;
    const Resting rested{btDbvtVolume::FromMM(proxy->m_aabbMin, proxy->m_aabbMax), proxy};
    const unsigned updates = m_updates_done;
    // The box and the trees updated as Bullet's setAabb does, without its search for pairs: a box
    // at rest by Bullet itself (it goes back to the moving tree), a moving one by our copy of it.
    if (wasResting) {
        m_deferedcollide = true;
        btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
        m_deferedcollide = false;
        ++restingVersion_;
        if (proxy->stage != STAGECOUNT) resting_.remove(rested);
    } else {
        moveDynamicProxy(*this, *proxy, aabbMin, aabbMax);
    }
    // Bullet searches when the box came back to life or left its leaf (each such update is counted).
    if (!wasResting && m_updates_done == updates) return;
    if (pairless(proxy)) return;
    collideWithResting(proxy);
    // The moving boxes met as Bullet's walk of their tree meets them.
    PairMaker maker(*this);
    forEachLeafMeeting(m_sets[0], proxy->leaf, [&](const btDbvtNode* other) { maker.Process(other, proxy->leaf); });
}

void NeighbourBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (auto* p = static_cast<btDbvtProxy*>(proxy); p->stage == STAGECOUNT) {
        ++restingVersion_;
        resting_.remove({btDbvtVolume::FromMM(p->m_aabbMin, p->m_aabbMax), p});
    }
    forget(proxy);
    movers_ -= !isStatic(proxy->m_clientObject);
    ++leafStamp_;
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void NeighbourBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The boxes left alone for a whole stage come to rest in this call: Bullet puts each in the
    // resting tree with the box it last had.
    const btDbvtProxy* settling = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT];
    if (settling) ++restingVersion_;
    for (; settling; settling = settling->links[1]) {
        resting_.add({btDbvtVolume::FromMM(settling->m_aabbMin, settling->m_aabbMax), const_cast<btDbvtProxy*>(settling)});
        forget(settling);
    }
    ++leafStamp_;
    collideBroadphase(*this, dispatcher);
    performDeferredRemoval(dispatcher);
}

NeighbourBroadphase::Neighbours& NeighbourBroadphase::neighboursOf(const btDbvtProxy* proxy) {
    const auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (id >= slot_.size()) slot_.resize(id + 1, -1);
    if (slot_[id] < 0) {
        slot_[id] = static_cast<int>(neighbours_.size());
        neighbours_.emplace_back();
        neighbours_.back().proxyId = proxy->m_uniqueId;
    }
    return neighbours_[static_cast<std::size_t>(slot_[id])];
}

void NeighbourBroadphase::forget(const btBroadphaseProxy* proxy) {
    const auto id = static_cast<std::size_t>(proxy->m_uniqueId);
    if (id >= slot_.size() || slot_[id] < 0) return;
    const auto at = static_cast<std::size_t>(slot_[id]);
    slot_[id] = -1;
    if (at + 1 != neighbours_.size()) {
        neighbours_[at] = std::move(neighbours_.back());
        slot_[static_cast<std::size_t>(neighbours_[at].proxyId)] = static_cast<int>(at);
    }
    neighbours_.pop_back();
}

void NeighbourBroadphase::collideWithResting(btDbvtProxy* proxy) {
    const btDbvtVolume& box = proxy->leaf->volume;
    Neighbours& near = neighboursOf(proxy);
    if (near.restingVersion != restingVersion_ || !near.reach.Contain(box)) {
        near.restingVersion = restingVersion_;
        near.reach = box;
        near.reach.Expand(btVector3(kReach, kReach, kReach));
        near.resting.clear();
        resting_.within(near.reach, near.resting);
    }
    // The leaves Bullet's walk of the resting tree would meet; pairs that exist already stay as
    // they are. Only new pairs need an order (below).
    met_.clear();
    int fresh = 0;
    for (const Resting& r : near.resting) {
        if (!dbvt_lanes::intersects(r.box, box)) continue;
        const bool known = m_paircache->findPair(r.proxy, proxy) != nullptr;
        fresh += !known;
        met_.push_back({r.proxy, known, 0});
    }
    // Only new pairs take a place in the pair list: when two or more are new, the tree orders them
    // as its walk would today (it is rebalanced a little every step).
    if (fresh >= 2) {
        for (Met& m : met_)
            if (!pathKey(m.proxy->leaf, m.treeOrder)) {
                PairMaker maker(*this);
                m_sets[1].collideTTpersistentStack(m_sets[1].m_root, proxy->leaf, maker);
                return;
            }
        std::sort(met_.begin(), met_.end(), [](const Met& a, const Met& b) { return a.treeOrder > b.treeOrder; });
    }
    m_newpairs += static_cast<int>(met_.size());
    for (const Met& m : met_)
        if (!m.known) m_paircache->addOverlappingPair(m.proxy, proxy);
}

} // namespace engine
