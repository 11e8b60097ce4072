#pragma once

// Internal to engine/physics.

#include <algorithm>
#include <cmath>

#include <LinearMath/btVector3.h>

namespace engine {

// The part of the segment a..b (in a box's own frame) inside the box of half extents `half`, as
// fractions along it; false when the segment misses the box.
inline bool clipSegmentToBox(const btVector3& a, const btVector3& b, const btVector3& half, btScalar& enter,
                             btScalar& leave) {
    enter = 0.0f;
    leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const btScalar step = b[i] - a[i];
        if (std::fabs(step) < 1e-12f) {
            if (a[i] < -half[i] || a[i] > half[i]) return false;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / step, t1 = (half[i] - a[i]) / step;
        if (t0 > t1) std::swap(t0, t1);
        enter = std::max(enter, t0);
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    return true;
}

// Both ends of the segment beyond one face of the box lo..hi (world boxes), worked out axis by
// axis with btRayAabb's own arithmetic: the objects a ray passes far from (most of them) are
// dropped before the whole slab test, and exactly those it would drop.
inline bool segmentBesideBox(const btVector3& from, const btVector3& to, const btVector3& lo, const btVector3& hi) {
    for (int i : {0, 2, 1}) {
        const btScalar half = (hi[i] - lo[i]) * btScalar(0.5), centre = (hi[i] + lo[i]) * btScalar(0.5);
        const btScalar a = from[i] - centre, b = to[i] - centre;
        if ((a < -half && b < -half) || (a > half && b > half)) return true;
    }
    return false;
}

} // namespace engine
