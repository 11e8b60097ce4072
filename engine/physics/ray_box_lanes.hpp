#pragma once

// Internal to engine/physics.

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include <LinearMath/btVector3.h>

#include "engine/physics/body_velocity_lanes.hpp"
#include "engine/core/quaternion_lanes.hpp"

namespace engine {

// Up to four segments, one a lane, each tested against one world box at a time as btRayAabb
// tests it, with only its answer kept: every lane works out the box's centre and half size, the
// ends' outcodes and each face's fraction with that function's scalar operations, so each answer
// is its boolean to the bit, NaN and infinite ends or boxes included. A box all four segments
// pass beside (the most common) stops after the outcodes.
class RayBoxLanes {
public:
    using Lanes = BodyVelocityLanes::Lanes;
    using Mask = std::int32_t __attribute__((vector_size(16)));
    static constexpr int kLanes = 4;

    // Lane k holds the segment from..to; lanes never set meet nothing.
    void set(int k, const btVector3& from, const btVector3& to) {
        for (int i = 0; i < 3; ++i) {
            from_[i][k] = from[i];
            to_[i][k] = to[i];
        }
        unused_[k] = 0;
    }

    // Bit k set: btRayAabb(from[k], to[k], lo, hi, param, normal) with param = closest[k] is true.
    [[gnu::always_inline]] unsigned meets(const btVector3& lo, const btVector3& hi, const btScalar* closest) const {
        // btRayAabb's first test: both ends beyond the same face (the ends' outcodes share a bit).
        Lanes half[3], centre[3];
        box(lo, hi, half, centre);
        Mask beside = unused_;
        for (int i = 0; i < 3; ++i) {
            const Lanes h = half[i], c = centre[i];
            const Lanes source = from_[i] - c, target = to_[i] - c;
            beside |= ((source < -h) & (target < -h)) | ((source > h) & (target > h));
        }
        if (signBits(beside) == 0xf) return 0;
        return signBits(~beside & reaches(lo, hi, closest));
    }

private:
    // The box's half size and centre lane by lane, as btRayAabb's vector operations give them.
    static void box(const btVector3& lo, const btVector3& hi, Lanes (&half)[3], Lanes (&centre)[3]) {
        Lanes l, h;
        std::memcpy(&l, lo.m_floats, sizeof l);
        std::memcpy(&h, hi.m_floats, sizeof h);
        spread((h - l) * btScalar(0.5), half);
        spread((h + l) * btScalar(0.5), centre);
    }
    // v's first three lanes, each in all four.
    static void spread(Lanes v, Lanes (&out)[3]) {
        using quaternion_lanes::pick;
        out[0] = pick<0, 0, 0, 0>(v);
        out[1] = pick<1, 1, 1, 1>(v);
        out[2] = pick<2, 2, 2, 2>(v);
    }

    // btRayAabb's slab test past the first one, worked out again here: kept out of line, the
    // first test on every box keeps its values in registers.
    [[gnu::noinline]] Mask reaches(const btVector3& lo, const btVector3& hi, const btScalar* closest) const {
        Lanes half[3], centre[3];
        box(lo, hi, half, centre);
        Lanes enter{}, exit;
        std::memcpy(&exit, closest, sizeof exit);
        // Bullet's updates skip a NaN fraction and move `enter` only up, `exit` only down; a lane
        // where that end is not beyond the face takes part as a NaN fraction. Which is as Bullet's
        // when the segment is not beside the box: then at most one end is beyond each face.
        // `enter` may end as the other zero, which no comparison sees.
        for (const btScalar sign : {btScalar(1), btScalar(-1)}) {
            for (int i = 0; i < 3; ++i) {
                const Lanes h = half[i], c = centre[i];
                const Lanes source = from_[i] - c, target = to_[i] - c;
                const Lanes fraction = (-source - h * sign) / (target - source);
                // Not beyond the face: not below -half, or not above half.
                const Mask sourceShort = sign > 0 ? notLess(source, -h) : notLess(h, source);
                const Mask targetShort = sign > 0 ? notLess(target, -h) : notLess(h, target);
                const Lanes entering = orBits(fraction, sourceShort), leaving = orBits(fraction, targetShort);
                enter = entering > enter ? entering : enter;
                exit = leaving < exit ? leaving : exit;
            }
        }
        return enter <= exit;
    }

    static Lanes orBits(Lanes v, Mask m) { return reinterpret_cast<Lanes>(reinterpret_cast<Mask>(v) | m); }
    // All ones where a is not below b, NaN included. SSE has the comparison itself; elsewhere it
    // is the negated one.
    static Mask notLess(Lanes a, Lanes b) {
#if defined(__SSE2__)
        return reinterpret_cast<Mask>(_mm_cmpnlt_ps(a, b));
#else
        return ~(a < b);
#endif
    }
    // Lane k's mask as bit k.
    static unsigned signBits(Mask m) {
#if defined(__SSE2__)
        return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
        return static_cast<unsigned>((m[0] & 1) | (m[1] & 2) | (m[2] & 4) | (m[3] & 8));
#endif
    }

    Lanes from_[3] = {}, to_[3] = {};
    Mask unused_ = Mask{} - 1;
};

} // namespace engine
