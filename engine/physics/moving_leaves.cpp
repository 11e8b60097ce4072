/*
 * Keeps the sorted list of moving leaves between queries, and gathers it again or only rereads its
 * boxes as two counters show.
 */
#include "engine/physics/moving_leaves.hpp"

#include <algorithm>

#include "engine/physics/dynamics_world.hpp"
#include "engine/physics/neighbour_broadphase.hpp"

namespace engine {

const std::vector<MovingLeaves::Leaf>& MovingLeaves::current(DynamicsWorld& world, const NeighbourBroadphase& broadphase) {
    const auto& moving = world.moving();
    const bool gather = world.movingBuild() != movingBuild_;
    if (gather) {
        movingBuild_ = world.movingBuild();
        leaves_.clear();
        for (int i = 0; i < moving.size(); ++i)
            if (const auto* proxy = static_cast<const btDbvtProxy*>(moving[i]->getBroadphaseHandle()))
                leaves_.push_back({btDbvtVolume(), moving[i], proxy});
        std::sort(leaves_.begin(), leaves_.end(), [](const Leaf& a, const Leaf& b) { return a.proxy->m_uniqueId < b.proxy->m_uniqueId; });
    }
    // A newly gathered list has no boxes yet, so it must read them even when leafStamp() has not
    // changed.
    if (gather || broadphase.leafStamp() != leafStamp_) {
        leafStamp_ = broadphase.leafStamp();
        for (Leaf& leaf : leaves_) leaf.box = leaf.proxy->leaf->volume;
    }
    // The reference is to the stored list, which the next call may rebuild.
    return leaves_;
}

} // namespace engine
