/*
 * Runs one round of the broadphase's pair search over a tree of moving boxes and one of resting
 * boxes. Both are rebalanced a little, boxes that stayed still move to the resting tree, and the
 * walks then add pairs that a rolling check later drops. The move between trees comes before the
 * walks, so these see each box in its new tree.
 */
#include "engine/physics/dbvt_broadphase_collide.hpp"

#include <algorithm>

#include "engine/physics/dbvt_lanes.hpp"
#include "engine/physics/dbvt_leaf_move.hpp"
#include "engine/physics/dbvt_pair_maker.hpp"
#include "engine/physics/dbvt_stage_list.hpp"

namespace engine {

void collideBroadphase(btDbvtBroadphase& bp, btDispatcher* dispatcher) {
    constexpr int kStages = btDbvtBroadphase::STAGECOUNT;
    btDbvt& moving = bp.m_sets[0];
    btDbvt& resting = bp.m_sets[1];
    // 250 leaves at a rate of 10 give 1 + 25 = 26 passes; the 1 keeps small trees turning over.
    optimizeIncrementally(moving, 1 + (moving.m_leaves * bp.m_dupdates) / 100);
    // Counts down the passes still owed to the resting tree since boxes last joined it.
    if (bp.m_fixedleft) {
        const int count = 1 + (resting.m_leaves * bp.m_fupdates) / 100;
        optimizeIncrementally(resting, count);
        bp.m_fixedleft = std::max(0, bp.m_fixedleft - count);
    }
    // The boxes left alone for a whole stage go to the resting tree.
    bp.m_stageCurrent = (bp.m_stageCurrent + 1) % kStages;
    if (btDbvtProxy* current = bp.m_stageRoots[bp.m_stageCurrent]) {
        do {
            // Read first, since prepending rewrites the links.
            btDbvtProxy* next = current->links[1];
            // Needs the old stage, so the stage is set only afterwards.
            dbvt_stage_list::remove(current, bp.m_stageRoots[current->stage]);
            dbvt_stage_list::prepend(current, bp.m_stageRoots[kStages]);
            moving.remove(current->leaf);
            const btDbvtVolume box = btDbvtVolume::FromMM(current->m_aabbMin, current->m_aabbMax);
            current->leaf = resting.insert(box, current);
            current->stage = kStages;
            current = next;
        } while (current);
        bp.m_fixedleft = resting.m_leaves;
        bp.m_needcleanup = true;
    }
    PairMaker maker(bp);
    // Resting boxes are never walked against each other.
    if (bp.m_deferedcollide) moving.collideTTpersistentStack(moving.m_root, resting.m_root, maker);
    if (bp.m_deferedcollide) moving.collideTTpersistentStack(moving.m_root, moving.m_root, maker);
    // A share of the pairs (a tenth at Bullet's rate, at least as many as were made) looked at in
    // turn: those whose leaves no longer meet go.
    if (bp.m_needcleanup) {
        btBroadphasePairArray& pairs = bp.m_paircache->getOverlappingPairArray();
        if (pairs.size() > 0) {
            int ni = std::min(pairs.size(), std::max(bp.m_newpairs, (pairs.size() * bp.m_cupdates) / 100));
            for (int i = 0; i < ni; ++i) {
                btBroadphasePair& p = pairs[(bp.m_cid + i) % pairs.size()];
                auto* pa = static_cast<btDbvtProxy*>(p.m_pProxy0);
                auto* pb = static_cast<btDbvtProxy*>(p.m_pProxy1);
                if (!dbvt_lanes::intersects(pa->leaf->volume, pb->leaf->volume)) {
                    bp.m_paircache->removeOverlappingPair(pa, pb, dispatcher);
                    // The array shrank, so the same index is looked at again and the end comes
                    // nearer: of 10 looks with 3 removals, 7 pairs stay and the cursor advances by
                    // 7. Both sizes fall together, so the modulo never meets an empty array.
                    --ni;
                    --i;
                }
            }
            bp.m_cid = pairs.size() > 0 ? (bp.m_cid + ni) % pairs.size() : 0;
        }
    }
    ++bp.m_pid;
    // Starting from 1 makes the next check look at one pair at least.
    bp.m_newpairs = 1;
    bp.m_needcleanup = false;
    bp.m_updates_ratio = bp.m_updates_call > 0 ? bp.m_updates_done / static_cast<btScalar>(bp.m_updates_call) : 0;
    // Halving lets older rounds fade from the ratio.
    bp.m_updates_done /= 2;
    bp.m_updates_call /= 2;
}

} // namespace engine
