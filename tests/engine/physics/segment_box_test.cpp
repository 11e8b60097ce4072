#include <vector>

#include <gtest/gtest.h>
#include <LinearMath/btAabbUtil2.h>

#include "box_face_lattice.hpp"
#include "engine/physics/segment_box.hpp"

using namespace engine;

// The early drop before the slab test must never drop a box the slab test keeps, ends exactly on
// a face or a hair either side of it included, on boxes whose centre and half size round.
TEST(SegmentBesideBox, DropsOnlyBoxesTheSlabTestDrops) {
    int dropped = 0, kept = 0;
    for (const LatticeBox& box : kLatticeBoxes) {
        // Pairs of the lattice's ends spread over it.
        const std::vector<btVector3> ends = faceLatticeEnds(box);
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
