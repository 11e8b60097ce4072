#include "engine/physics/neighbour_broadphase.hpp"

#include <algorithm>

namespace engine {
namespace {

// How far around a moving box its resting neighbours are gathered: a car at speed goes a few
// steps before it leaves that reach.
constexpr btScalar kReach = 6.0f;

// What Bullet's tree walks do with each pair of leaves they find.
struct PairMaker : btDbvt::ICollide {
    explicit PairMaker(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

template <typename Resting>
struct LeafCollector : btDbvt::ICollide {
    explicit LeafCollector(std::vector<Resting>& out) : out(out) {}
    void Process(const btDbvtNode* leaf) override { out.push_back({leaf->volume, static_cast<btDbvtProxy*>(leaf->data)}); }
    std::vector<Resting>& out;
};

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

} // namespace

void NeighbourBroadphase::setAabb(btBroadphaseProxy* absproxy, const btVector3& aabbMin, const btVector3& aabbMax,
                                  btDispatcher* dispatcher) {
    auto* proxy = static_cast<btDbvtProxy*>(absproxy);
    const bool wasResting = proxy->stage == STAGECOUNT;
    const unsigned updates = m_updates_done;
    // Bullet's own update of the box and the trees, without its search for pairs.
    m_deferedcollide = true;
    btDbvtBroadphase::setAabb(absproxy, aabbMin, aabbMax, dispatcher);
    m_deferedcollide = false;
    if (wasResting) ++restingVersion_;
    // Bullet searches when the box came back to life or left its leaf (each such update is counted).
    if (!wasResting && m_updates_done == updates) return;
    collideWithResting(proxy);
    PairMaker maker(*this);
    m_sets[0].collideTTpersistentStack(m_sets[0].m_root, proxy->leaf, maker);
}

void NeighbourBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    if (static_cast<btDbvtProxy*>(proxy)->stage == STAGECOUNT) ++restingVersion_;
    forget(proxy);
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void NeighbourBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // The boxes left alone for a whole stage come to rest in this call.
    const btDbvtProxy* settling = m_stageRoots[(m_stageCurrent + 1) % STAGECOUNT];
    if (settling) ++restingVersion_;
    for (; settling; settling = settling->links[1]) forget(settling);
    btDbvtBroadphase::calculateOverlappingPairs(dispatcher);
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
        LeafCollector<Resting> collector(near.resting);
        m_sets[1].collideTV(m_sets[1].m_root, near.reach, collector);
    }
    // The leaves Bullet's walk of the resting tree would meet; pairs that exist already stay as
    // they are.
    met_.clear();
    int fresh = 0;
    for (const Resting& r : near.resting) {
        if (!Intersect(r.box, box)) continue;
        const bool known = m_paircache->findPair(r.proxy, proxy) != nullptr;
        fresh += !known;
        met_.push_back({r.proxy, known, 0});
    }
    // They were gathered in the tree's order, but the tree is rebalanced a little every step. Only
    // new pairs take a place in the pair list: when two or more are new, today's tree orders them.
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
