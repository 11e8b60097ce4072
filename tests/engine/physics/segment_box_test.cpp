#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <LinearMath/btAabbUtil2.h>

#include "engine/physics/segment_box.hpp"

using namespace engine;

// The early drop before the slab test must never drop a box the slab test keeps, ends exactly on
// a face or a hair either side of it included, on boxes whose centre and half size round.
TEST(SegmentBesideBox, DropsOnlyBoxesTheSlabTestDrops) {
    struct Box {
        btVector3 lo, hi;
    };
    const Box boxes[] = {
        {{-1, -1, -1}, {1, 1, 1}},
        {{0.1f, -0.3f, 0.7f}, {0.7f, 0.9f, 2.3f}},
        {{1000.3f, -2.1f, 517.9f}, {1003.9f, 0.02f, 1016.62f}},
    };
    int dropped = 0, kept = 0;
    for (const Box& box : boxes) {
        std::vector<float> at[3];
        for (int i = 0; i < 3; ++i)
            for (float v : {box.lo[i], box.hi[i]})
                at[i].insert(at[i].end(), {std::nextafter(v, -1e9f), v, std::nextafter(v, 1e9f), v - 0.5f, v + 0.5f});
        // Ends on the corners of that lattice, pairs of them spread over it.
        std::vector<btVector3> ends;
        for (float x : at[0])
            for (float y : at[1])
                for (float z : at[2])
                    ends.push_back({x, y, z});
        for (std::size_t a = 0; a < ends.size(); a += 3)
            for (std::size_t b = 0; b < ends.size(); b += 7) {
                btScalar param = 1.0f;
                btVector3 normal;
                const bool slab = btRayAabb(ends[a], ends[b], box.lo, box.hi, param, normal);
                if (segmentBesideBox(ends[a], ends[b], box.lo, box.hi)) {
                    ++dropped;
                    ASSERT_FALSE(slab) << "ends " << a << ", " << b;
                } else if (slab) {
                    ++kept;
                }
            }
    }
    EXPECT_GT(dropped, 10000);
    EXPECT_GT(kept, 10000);
}
