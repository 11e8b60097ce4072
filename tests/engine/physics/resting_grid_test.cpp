#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/resting_grid.hpp"

using namespace engine;

namespace {

btDbvtVolume boxAt(const btVector3& centre, const btVector3& half) { return btDbvtVolume::FromMM(centre - half, centre + half); }

std::vector<const btDbvtProxy*> sorted(const std::vector<RestingGrid::Leaf>& leaves) {
    std::vector<const btDbvtProxy*> proxies;
    for (const RestingGrid::Leaf& l : leaves) proxies.push_back(l.proxy);
    std::sort(proxies.begin(), proxies.end());
    return proxies;
}

} // namespace

// Whatever rests where, the grid finds each leaf meeting a reach once, as a test of every leaf
// would: leaves over cell borders, strips kilometres long, a plate beyond any map, leaves far
// from the rest and beyond any map's coordinates, leaves that wake and rest again elsewhere;
// reaches a car's size, wider than many maps, and touching a leaf only at a corner.
TEST(RestingGrid, FindsEachLeafMeetingAReachOnce) {
    std::mt19937 rng(20270105);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 100000) / 100000.0f; };
    auto leafBox = [&] {
        switch (rng() % 8) {
        case 0: // a strip along x or z, up to a few kilometres
            return rng() % 2 ? boxAt({uniform(-200, 200), 0, uniform(-200, 200)}, {uniform(100, 3000), 0.01f, uniform(5, 30)})
                             : boxAt({uniform(-200, 200), 0, uniform(-200, 200)}, {uniform(5, 30), 0.01f, uniform(100, 3000)});
        case 1: // far out, where a bounded grid would have no cells
            return boxAt({uniform(-9000, 9000), uniform(0, 3), uniform(-9000, 9000)}, {uniform(0.3f, 8), 1, uniform(0.3f, 8)});
        default:
            return boxAt({uniform(-200, 200), uniform(0, 3), uniform(-200, 200)},
                         {uniform(0.3f, 20), uniform(0.3f, 4), uniform(0.3f, 20)});
        }
    };
    std::vector<std::unique_ptr<btDbvtProxy>> proxies;
    std::vector<RestingGrid::Leaf> resting;
    RestingGrid grid;
    auto rest = [&](const btDbvtVolume& box) {
        proxies.push_back(std::make_unique<btDbvtProxy>(box.Mins(), box.Maxs(), nullptr, 0, 0));
        resting.push_back({box, proxies.back().get()});
        grid.add(resting.back());
    };
    for (int i = 0; i < 600; ++i) rest(leafBox());
    rest(boxAt({0, -1, 0}, {1e7f, 0.01f, 1e7f}));
    rest(boxAt({3e12f, 1, -3e12f}, {1e10f, 1, 1e10f}));

    int queries = 0, found = 0;
    for (int round = 0; round < 40; ++round) {
        // Some wake, some of those rest again elsewhere, some new ones come to rest.
        for (int k = 0; k < 30; ++k) {
            const std::size_t at = rng() % resting.size();
            grid.remove(resting[at]);
            const btDbvtProxy* proxy = resting[at].proxy;
            resting.erase(resting.begin() + static_cast<std::ptrdiff_t>(at));
            if (rng() % 2) {
                resting.push_back({leafBox(), const_cast<btDbvtProxy*>(proxy)});
                grid.add(resting.back());
            }
        }
        for (int k = 0; k < 15; ++k) rest(leafBox());

        for (int k = 0; k < 60; ++k) {
            btDbvtVolume reach;
            switch (k % 6) {
            case 0: { // a corner of a leaf: boxes meet with their bounds too
                const btVector3 corner = resting[rng() % resting.size()].box.Maxs();
                reach = btDbvtVolume::FromMM(corner, corner + btVector3(uniform(0, 20), uniform(0, 4), uniform(0, 20)));
                break;
            }
            case 1:
                reach = boxAt({uniform(-500, 500), 0, uniform(-500, 500)}, {uniform(500, 6000), 10, uniform(500, 6000)});
                break;
            case 2:
                reach = boxAt({uniform(-9000, 9000), 1, uniform(-9000, 9000)}, {9, 8, 9});
                break;
            case 3: // by the leaf beyond any map, or not quite
                reach = boxAt({3e12f + uniform(-2e10f, 2e10f), 1, -3e12f}, {1e9f, 5, 1e9f});
                break;
            default:
                reach = boxAt({uniform(-220, 220), uniform(0, 3), uniform(-220, 220)}, {uniform(7, 12), 7, uniform(7, 12)});
            }
            std::vector<RestingGrid::Leaf> expected, out;
            for (const RestingGrid::Leaf& l : resting)
                if (Intersect(l.box, reach)) expected.push_back(l);
            grid.within(reach, out);
            ASSERT_EQ(sorted(out), sorted(expected)) << "round " << round << ", reach " << k;
            ++queries;
            found += static_cast<int>(expected.size());
        }
    }
    // Most reaches meet something besides the plate.
    EXPECT_GT(found, 3 * queries);
}
