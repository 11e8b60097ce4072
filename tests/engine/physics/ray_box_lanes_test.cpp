#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>
#include <LinearMath/btAabbUtil2.h>

#include "box_face_lattice.hpp"
#include "engine/physics/ray_box_lanes.hpp"

using namespace engine;

namespace {

struct Segment {
    btVector3 from, to;
    btScalar closest;
};

struct Box {
    btVector3 lo, hi;
};

bool bulletSays(const Segment& s, const Box& b) {
    btScalar param = s.closest;
    btVector3 normal;
    return btRayAabb(s.from, s.to, b.lo, b.hi, param, normal);
}

// Each run of four segments in the lanes against `box`, each lane's answer against Bullet's.
// Returns how many met it.
int expectBulletsAnswers(const std::vector<Segment>& segments, const Box& box, const char* what) {
    int met = 0;
    for (std::size_t first = 0; first < segments.size(); first += RayBoxLanes::kLanes) {
        RayBoxLanes lanes;
        btScalar closest[RayBoxLanes::kLanes] = {};
        const int count = static_cast<int>(std::min<std::size_t>(RayBoxLanes::kLanes, segments.size() - first));
        for (int k = 0; k < count; ++k) {
            lanes.set(k, segments[first + k].from, segments[first + k].to);
            closest[k] = segments[first + k].closest;
        }
        const unsigned bits = lanes.meets(box.lo, box.hi, closest);
        EXPECT_EQ(bits >> count, 0u) << what << ": an unset lane met the box";
        for (int k = 0; k < count; ++k) {
            const bool expected = bulletSays(segments[first + k], box);
            met += expected;
            EXPECT_EQ((bits >> k) & 1u, expected ? 1u : 0u) << what << ", segment " << first + k;
        }
    }
    return met;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

// The cases where a slab test's arithmetic goes its own way: a direction with zero components
// (fractions of 0/0 and x/0), ends inside or exactly on a face, a segment along a face, NaN and
// infinite ends, a closest fraction short of the box or at zero, boxes turned inside out, flat or
// endless. Every case sits in every lane once, beside three others.
TEST(RayBoxLanes, AnswersAsBulletsSlabTestDoesInTheCasesThatMatter) {
    const Box unit{{-1, -1, -1}, {1, 1, 1}};
    const std::vector<Segment> cases = {
        // Along an axis, crossing, short of, and beside the box.
        {{-3, 0, 0}, {3, 0, 0}, 1},
        {{0, -3, 0}, {0, 3, 0}, 1},
        {{0, 0, 3}, {0, 0, -3}, 1},
        {{-3, 0, 0}, {-2, 0, 0}, 1},
        {{-3, 2, 0}, {3, 2, 0}, 1},
        {{0, 5, 0.5f}, {0, -5, 0.5f}, 1},
        // Starting inside, ending inside, wholly inside, a point inside and outside.
        {{0, 0, 0}, {5, 5, 5}, 1},
        {{5, 0.2f, 0}, {0.5f, 0.2f, 0}, 1},
        {{0.1f, 0.2f, 0.3f}, {-0.3f, -0.2f, -0.1f}, 1},
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, 1},
        {{2, 2, 2}, {2, 2, 2}, 1},
        // Ends exactly on a face, a hair either side, and along a face.
        {{-3, 0, 0}, {-1, 0, 0}, 1},
        {{-1, 0, 0}, {-3, 0, 0}, 1},
        {{-3, 0, 0}, {std::nextafter(-1.0f, -2.0f), 0, 0}, 1},
        {{-3, 0, 0}, {std::nextafter(-1.0f, 0.0f), 0, 0}, 1},
        {{-3, 1, 0}, {3, 1, 0}, 1},
        {{-3, 1, 1}, {3, 1, 1}, 1},
        {{-3, std::nextafter(1.0f, 2.0f), 0}, {3, std::nextafter(1.0f, 2.0f), 0}, 1},
        {{-1, -1, -1}, {1, 1, 1}, 1},
        {{-2, -2, -2}, {-1, -1, -1}, 1},
        // The closest fraction: past the entry, exactly at it, short of it, zero, NaN.
        {{-3, 0, 0}, {3, 0, 0}, 0.5f},
        {{-3, 0, 0}, {1, 0, 0}, 0.5f},
        {{-3, 0, 0}, {3, 0, 0}, 1.0f / 3.0f},
        {{-3, 0, 0}, {3, 0, 0}, 0.3f},
        {{-3, 0, 0}, {3, 0, 0}, 0},
        {{0, 0, 0}, {3, 0, 0}, 0},
        {{0, 0, 0}, {3, 0, 0}, -0.0f},
        {{-3, 0, 0}, {3, 0, 0}, kNaN},
        // NaN and infinite ends.
        {{kNaN, 0, 0}, {3, 0, 0}, 1},
        {{0, 0, 0}, {0, kNaN, 0}, 1},
        {{kNaN, kNaN, kNaN}, {kNaN, kNaN, kNaN}, 1},
        {{-kInf, 0, 0}, {kInf, 0, 0}, 1},
        {{-kInf, 0, 0}, {0, 0, 0}, 1},
        {{0, 0, 0}, {0, -kInf, 0}, 1},
        {{-kInf, 2, 0}, {kInf, 2, 0}, 1},
        {{kInf, 0, 0}, {kInf, 0, 0}, 1},
        {{-kInf, -kInf, 0}, {kInf, kInf, 0}, 1},
        // Zeros of both signs in the direction.
        {{-0.0f, -3, 0.0f}, {0.0f, 3, -0.0f}, 1},
        {{-1, -3, -1}, {-1, 3, -1}, 1},
    };
    const std::vector<Box> boxes = {
        unit,
        {{0.1f, -0.3f, 0.7f}, {0.7f, 0.9f, 2.3f}},
        {{-1, 0, -1}, {1, 0, 1}},          // flat
        {{0, 0, 0}, {0, 0, 0}},            // a point
        {{-0.0f, -1, -1}, {-0.0f, 1, 1}},  // flat at the other zero
        {{1, 1, 1}, {-1, -1, -1}},         // inside out
        {{-kInf, -1, -1}, {kInf, 1, 1}},   // endless along x: its centre's x is NaN
        {{-1, -1, -1}, {kInf, 1, 1}},      // half endless
        {{kNaN, -1, -1}, {1, 1, 1}},
        {{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}},
    };
    int met = 0, total = 0;
    for (const Box& box : boxes) {
        // Rotated through the lanes: case c in lane (c + shift) % 4 of its run.
        for (int shift = 0; shift < RayBoxLanes::kLanes; ++shift) {
            std::vector<Segment> order(cases.size());
            for (std::size_t c = 0; c < cases.size(); ++c) order[(c + shift) % cases.size()] = cases[c];
            met += expectBulletsAnswers(order, box, "table");
            total += static_cast<int>(order.size());
        }
    }
    // Both answers well represented, so neither side can pass for free.
    EXPECT_GT(met, total / 5);
    EXPECT_LT(met, total * 4 / 5);
}

// Lanes never set meet nothing, even a box that btRayAabb says every segment meets.
TEST(RayBoxLanes, UnsetLanesMeetNothing) {
    const btScalar closest[RayBoxLanes::kLanes] = {1, 1, 1, 1};
    const Box endless{{-kInf, -kInf, -kInf}, {kInf, kInf, kInf}};
    ASSERT_TRUE(bulletSays({{0, 0, 0}, {0, 0, 0}, 1}, endless));
    RayBoxLanes none;
    EXPECT_EQ(none.meets(endless.lo, endless.hi, closest), 0u);
    RayBoxLanes some;
    some.set(2, {5, 5, 5}, {6, 6, 6});
    EXPECT_EQ(some.meets(endless.lo, endless.hi, closest), 4u);
}

// Ends on a lattice of the box's faces, a hair either side and half a unit off, pairs of them
// spread over it, on boxes whose centre and half size round; then random segments around
// random boxes with random closest fractions.
TEST(RayBoxLanes, AnswersAsBulletsSlabTestDoesOnLatticesAndRandomSegments) {
    int met = 0, total = 0;
    for (const LatticeBox& lattice : kLatticeBoxes) {
        const Box box{lattice.lo, lattice.hi};
        const std::vector<btVector3> ends = faceLatticeEnds(lattice);
        std::vector<Segment> segments;
        for (std::size_t a = 0; a < ends.size(); a += 3)
            for (std::size_t b = 0; b < ends.size(); b += 7)
                segments.push_back({ends[a], ends[b], (a + b) % 3 == 0 ? 0.5f : 1.0f});
        met += expectBulletsAnswers(segments, box, "lattice");
        total += static_cast<int>(segments.size());
    }

    std::mt19937 rng(35);
    std::uniform_real_distribution<float> coord(-20.0f, 20.0f), size(0.0f, 8.0f), fraction(0.0f, 1.0f);
    for (int round = 0; round < 2000; ++round) {
        const btVector3 lo(coord(rng), coord(rng), coord(rng));
        const Box box{lo, lo + btVector3(size(rng), size(rng), size(rng))};
        std::vector<Segment> segments;
        for (int k = 0; k < 8; ++k) {
            // Near the box, so that many meet it.
            const btVector3 from = lo + btVector3(coord(rng), coord(rng), coord(rng)) * 0.4f;
            const btVector3 to = lo + btVector3(coord(rng), coord(rng), coord(rng)) * 0.4f;
            segments.push_back({from, to, k % 2 ? fraction(rng) : 1.0f});
        }
        met += expectBulletsAnswers(segments, box, "random");
        total += static_cast<int>(segments.size());
        if (HasFailure()) break;
    }
    EXPECT_GT(met, total / 10);
    EXPECT_LT(met, total * 9 / 10);
}
