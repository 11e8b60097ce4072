#pragma once

// Internal to engine/physics.

#include <algorithm>
#include <cmath>
#include <utility>

#include <LinearMath/btVector3.h>

namespace engine {

namespace rounded_box_detail {

// The first fraction s >= 0 at which p + s*d comes within `radius` of the centre c (in the axes
// that count: a ball has three, an edge's cylinder two), false when it never does.
inline bool enterRound(const btVector3& p, const btVector3& d, const btVector3& c, const bool (&counts)[3],
                       btScalar radius, btScalar& s) {
    btScalar a = 0, b = 0, k = -radius * radius;
    for (int i = 0; i < 3; ++i) {
        if (!counts[i]) continue;
        const btScalar o = p[i] - c[i];
        a += d[i] * d[i];
        b += o * d[i];
        k += o * o;
    }
    if (!(a > 0)) return false;
    const btScalar disc = b * b - a * k;
    if (disc < 0) return false;
    s = (-b - std::sqrt(disc)) / a;
    if (s < 0) {
        // Both crossings behind p, or p already in (a rounding of where it entered the grown box).
        if (k > 0) return false;
        s = 0;
    }
    return true;
}

} // namespace rounded_box_detail

// Where the segment a..b (in the box's own frame) first meets the box of half extents `core`
// grown by `radius` all round, its edges and corners rounded: a box as Bullet's GJK sees it, its
// core swept by a ball of its margin. As Bullet's cast, a segment starting inside the core meets
// nothing (Bullet's GJK, lost a hair from the centre, meets it there or not by chance), and one
// starting within the margin meets it there only heading in. Found before `limit` (a fraction of
// the segment): the fraction and the unit outward normal.
inline bool segmentHitsRoundedBox(const btVector3& a, const btVector3& b, const btVector3& core, btScalar radius,
                                  btScalar limit, btScalar& fraction, btVector3& normal) {
    using rounded_box_detail::enterRound;
    const btVector3 d = b - a;
    btVector3 gap;
    for (int i = 0; i < 3; ++i) gap[i] = a[i] - std::clamp(a[i], -core[i], core[i]);
    const btScalar gap2 = gap.length2();
    if (gap2 <= radius * radius) {
        if (gap2 == 0 || !(gap.dot(d) < 0) || !(limit > 0)) return false;
        fraction = 0;
        normal = gap / std::sqrt(gap2);
        return true;
    }
    // The box grown by the radius: the rounded box's flat faces are its faces.
    btScalar enter = 0, leave = limit;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        const btScalar half = core[i] + radius;
        if (std::fabs(d[i]) < 1e-12f) {
            if (std::fabs(a[i]) > half) return false;
            continue;
        }
        btScalar t0 = (-half - a[i]) / d[i], t1 = (half - a[i]) / d[i];
        if (t0 > t1) std::swap(t0, t1);
        if (t0 > enter) {
            enter = t0;
            axis = i;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    const btVector3 p = a + d * enter;
    bool flat = axis >= 0;
    for (int i = 0; i < 3 && flat && radius > 0; ++i)
        if (i != axis && std::fabs(p[i]) > core[i]) flat = false;
    if (flat) {
        if (!(enter < limit)) return false;
        fraction = enter;
        normal.setZero();
        normal[axis] = p[axis] > 0 ? 1 : -1;
        return true;
    }
    // Into the grown box beside an edge or a corner: the nearest of the corners' balls and the
    // edges' cylinders (those between two corners) it goes into, if any.
    btScalar best = limit;
    btVector3 centre(0, 0, 0), at(0, 0, 0);
    bool found = false;
    auto keep = [&](btScalar s, const btVector3& c, const bool (&counts)[3]) {
        if (!(enter + s < best)) return;
        best = enter + s;
        at = p + d * s;
        centre = c;
        for (int i = 0; i < 3; ++i)
            if (!counts[i]) centre[i] = at[i];
        found = true;
    };
    static constexpr bool kBall[3] = {true, true, true};
    for (int corner = 0; corner < 8; ++corner) {
        const btVector3 c((corner & 1) ? core[0] : -core[0], (corner & 2) ? core[1] : -core[1],
                          (corner & 4) ? core[2] : -core[2]);
        btScalar s;
        if (enterRound(p, d, c, kBall, radius, s)) keep(s, c, kBall);
    }
    for (int along = 0; along < 3; ++along) {
        bool counts[3] = {true, true, true};
        counts[along] = false;
        for (int side = 0; side < 4; ++side) {
            btVector3 c;
            c[along] = 0;
            c[(along + 1) % 3] = (side & 1) ? core[(along + 1) % 3] : -core[(along + 1) % 3];
            c[(along + 2) % 3] = (side & 2) ? core[(along + 2) % 3] : -core[(along + 2) % 3];
            btScalar s;
            if (enterRound(p, d, c, counts, radius, s) && std::fabs(p[along] + d[along] * s) <= core[along])
                keep(s, c, counts);
        }
    }
    if (!found) return false;
    fraction = best;
    normal = (at - centre).normalized();
    return true;
}

} // namespace engine
