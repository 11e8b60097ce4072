/*
 * Applies one seeded run of box moves to two broadphases, through setAabb on one and
 * moveDynamicProxy on the other, and compares their described state after every move. Proxies are
 * created pairwise, so an index names the same box in both and the descriptions can match although
 * the pointers differ.
 */
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/dbvt_leaf_move.hpp"

#include "dbvt_describe.hpp"

using namespace engine;

namespace {

struct Case {
    const char* name;
    // Bullet scales a box's half extents by this to stretch its leaf along the motion: at 0.5, a
    // box 2 deep gains 0.5 on the leading z side.
    float prediction;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class DbvtLeafMove : public ::testing::TestWithParam<Case> {};

// Boxes on a half-metre grid, so that ties between two children's distances and merges that
// change nothing come up often; moves within the leaf's margin, out of it, backwards, and far.
TEST_P(DbvtLeafMove, TreeListsAndCountersComeOutAsBulletLeavesThem) {
    btDbvtBroadphase bullet, ours;
    for (btDbvtBroadphase* bp : {&bullet, &ours}) {
        // With the pair search deferred, setAabb updates only the tree, lists and counters, which
        // is the part compared here.
        bp->m_deferedcollide = true;
        bp->m_prediction = GetParam().prediction;
    }
    std::mt19937 rng(7);
    // The cast to int comes before the subtraction because rng() is unsigned: range 2 draws 0 to
    // 4, shifts to -2 to 2 and gives -1 to 1 in halves.
    auto coarse = [&](int range) { return 0.5f * static_cast<float>(static_cast<int>(rng() % (2 * range + 1)) - range); };
    std::vector<btBroadphaseProxy*> bulletProxies, ourProxies;
    for (int i = 0; i < 24; ++i) {
        const btVector3 lo(coarse(20), coarse(2), coarse(20));
        const btVector3 hi = lo + btVector3(1.0f + 0.5f * static_cast<float>(rng() % 4), 1.0f, 2.0f);
        bulletProxies.push_back(bullet.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
        ourProxies.push_back(ours.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
    }
    ASSERT_TRUE(describe(bullet, bulletProxies) == describe(ours, ourProxies));
    int moved = 0;
    for (int step = 0; step < 3000; ++step) {
        const std::size_t k = rng() % bulletProxies.size();
        const btBroadphaseProxy& now = *bulletProxies[k];
        btVector3 shift;
        switch (rng() % 4) {
        case 0: shift = btVector3(0.01f, 0.0f, -0.01f); break;                       // within the margin
        case 1: shift = btVector3(coarse(2), 0.0f, coarse(2)); break;                // out of the leaf
        case 2: shift = btVector3(-1.5f, -0.5f, -1.5f); break;                       // backwards on every axis
        // Subtracting the current minimum cancels it when the shift is added, so the box lands at
        // the drawn point.
        default: shift = btVector3(coarse(20), coarse(2), coarse(20)) - now.m_aabbMin; // far away
        }
        // Computed before either call, since setAabb overwrites the box that now refers to.
        const btVector3 lo = now.m_aabbMin + shift, hi = now.m_aabbMax + shift;
        const unsigned before = bullet.m_updates_done;
        bullet.setAabb(bulletProxies[k], lo, hi, nullptr);
        const bool searches = moveDynamicProxy(ours, *static_cast<btDbvtProxy*>(ourProxies[k]), lo, hi);
        // Bullet raises this counter only when it changes the leaf, which is when a pair search is
        // due.
        EXPECT_EQ(searches, bullet.m_updates_done != before) << "step " << step;
        moved += searches;
        ASSERT_TRUE(describe(bullet, bulletProxies) == describe(ours, ourProxies)) << "step " << step;
        // Now and then a new stage, as a step's pair search starts one.
        if (rng() % 50 == 0)
            for (btDbvtBroadphase* bp : {&bullet, &ours}) bp->m_stageCurrent = (bp->m_stageCurrent + 1) % btDbvtBroadphase::STAGECOUNT;
    }
    // Keeps the comparison from passing on moves that mostly leave the tree untouched.
    EXPECT_GT(moved, 1000);
    for (std::size_t i = 0; i < bulletProxies.size(); ++i) {
        bullet.destroyProxy(bulletProxies[i], nullptr);
        ours.destroyProxy(ourProxies[i], nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Predictions, DbvtLeafMove,
                         ::testing::Values(Case{"none", 0.0f}, Case{"half", 0.5f}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
