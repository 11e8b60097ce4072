#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "engine/physics/dbvt_broadphase_collide.hpp"

#include "bullet_arena.hpp"
#include "dbvt_describe.hpp"

using namespace engine;

namespace {

struct Rates {
    const char* name;
    int fupdates, dupdates, cupdates; // percentages of a tree rebalanced, of the pairs looked over
    bool deferred;                    // the pair search left to the step's walks of the trees
};
void PrintTo(const Rates& r, std::ostream* os) { *os << r.name; }

struct Step {
    std::string trees, pairs;
};

// Both trees node by node, the stage lists, the boxes, the counters and the pairs in their list's
// order, after every step of a run of boxes on a half-metre grid (ties between distances and
// merges that change nothing come up often): a dozen keep moving, the rest stand still long
// enough to come to rest, and are now and then pushed (they wake), destroyed and made again.
template <bool Ours>
std::vector<Step> play(const Rates& rates) {
    BulletArena arena;
    std::vector<Step> steps;
    btDbvtBroadphase bp;
    bp.m_fupdates = rates.fupdates;
    bp.m_dupdates = rates.dupdates;
    bp.m_cupdates = rates.cupdates;
    bp.m_deferedcollide = rates.deferred;
    std::mt19937 rng(11);
    auto coarse = [&](int range) { return 0.5f * static_cast<float>(static_cast<int>(rng() % (2 * range + 1)) - range); };
    auto box = [&](btVector3& lo, btVector3& hi) {
        lo = btVector3(coarse(30), coarse(2), coarse(30));
        hi = lo + btVector3(1.0f + 0.5f * static_cast<float>(rng() % 4), 1.0f, 1.0f + 0.5f * static_cast<float>(rng() % 4));
    };
    std::vector<btBroadphaseProxy*> proxies;
    auto make = [&] {
        btVector3 lo, hi;
        box(lo, hi);
        proxies.push_back(bp.createProxy(lo, hi, 0, nullptr, 1, -1, nullptr));
    };
    constexpr std::size_t kMovers = 12;
    for (int i = 0; i < 80; ++i) make();
    for (int step = 0; step < 600; ++step) {
        for (std::size_t k = 0; k < kMovers; ++k) {
            const btBroadphaseProxy& now = *proxies[k];
            const btVector3 shift(coarse(2), 0.0f, coarse(2));
            bp.setAabb(proxies[k], now.m_aabbMin + shift, now.m_aabbMax + shift, nullptr);
        }
        if (rng() % 5 == 0) {
            const std::size_t k = kMovers + rng() % (proxies.size() - kMovers);
            btVector3 lo, hi;
            box(lo, hi);
            bp.setAabb(proxies[k], lo, hi, nullptr);
        }
        if (rng() % 25 == 0) {
            const std::size_t k = kMovers + rng() % (proxies.size() - kMovers);
            bp.destroyProxy(proxies[k], nullptr);
            proxies.erase(proxies.begin() + static_cast<std::ptrdiff_t>(k));
            make();
        }
        if (Ours) {
            collideBroadphase(bp, nullptr);
            bp.performDeferredRemoval(nullptr);
        } else {
            bp.calculateOverlappingPairs(nullptr);
        }
        Step& s = steps.emplace_back();
        s.trees = describe(bp, proxies) + " resting:" + describeTree(bp.m_sets[1], proxies);
        for (const btDbvt& tree : bp.m_sets)
            s.trees += " free:" + std::to_string(tree.m_free != nullptr) + " leaves:" + std::to_string(tree.m_leaves) +
                       " path:" + std::to_string(tree.m_opath);
        s.trees += " fixedleft:" + std::to_string(bp.m_fixedleft) + " cid:" + std::to_string(bp.m_cid) +
                   " pid:" + std::to_string(bp.m_pid) + " newpairs:" + std::to_string(bp.m_newpairs) +
                   " stage:" + std::to_string(bp.m_stageCurrent) + " ratio:";
        appendBits(s.trees, &bp.m_updates_ratio, sizeof bp.m_updates_ratio);
        const btBroadphasePairArray& pairs = bp.getOverlappingPairCache()->getOverlappingPairArray();
        for (int i = 0; i < pairs.size(); ++i)
            s.pairs += std::to_string(proxyNumber(proxies, pairs[i].m_pProxy0)) + "-" +
                       std::to_string(proxyNumber(proxies, pairs[i].m_pProxy1)) + ",";
    }
    for (btBroadphaseProxy* p : proxies) bp.destroyProxy(p, nullptr);
    return steps;
}

class DbvtBroadphaseCollide : public ::testing::TestWithParam<Rates> {};

TEST_P(DbvtBroadphaseCollide, TreesPairsAndCountersComeOutAsBulletLeavesThem) {
    const std::vector<Step> bullet = play<false>(GetParam());
    const std::vector<Step> ours = play<true>(GetParam());
    // The run does what a race does to the trees: the resting one reshaped, pairs made and dropped.
    int restingChanges = 0, pairChanges = 0;
    for (std::size_t s = 1; s < bullet.size(); ++s) {
        restingChanges += bullet[s].trees.substr(bullet[s].trees.find(" resting:")) !=
                          bullet[s - 1].trees.substr(bullet[s - 1].trees.find(" resting:"));
        pairChanges += bullet[s].pairs != bullet[s - 1].pairs;
    }
    EXPECT_GT(restingChanges, 300);
    EXPECT_GT(pairChanges, 300);
    ASSERT_EQ(ours.size(), bullet.size());
    for (std::size_t s = 0; s < bullet.size(); ++s) {
        ASSERT_TRUE(ours[s].trees == bullet[s].trees) << "after step " << s;
        ASSERT_EQ(ours[s].pairs, bullet[s].pairs) << "after step " << s;
    }
}

INSTANTIATE_TEST_SUITE_P(Rates, DbvtBroadphaseCollide,
                         ::testing::Values(Rates{"bullets", 1, 0, 10, false}, Rates{"ours", 0, 0, 10, false},
                                           Rates{"hard", 25, 25, 50, false}, Rates{"deferred", 25, 25, 10, true}),
                         [](const ::testing::TestParamInfo<Rates>& info) { return std::string(info.param.name); });

} // namespace
