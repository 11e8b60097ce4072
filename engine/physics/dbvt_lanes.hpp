#pragma once

// Internal to engine/physics.

#include <cmath>
#include <cstdint>
#include <cstring>

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::dbvt_lanes {

// A volume's corners four lanes at a time (the fourth lane along, never looked at). Bullet's
// tree (built without SSE) compares lane by lane as scalars do, a false comparison (NaN)
// deciding as written.
using Lanes = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16)));

inline Lanes load(const btVector3& v) {
    Lanes l;
    std::memcpy(&l, v.m_floats, sizeof l);
    return l;
}

// v's first three lanes from l; its fourth stays as it was.
inline void storeThree(Lanes l, btVector3& v) {
    l[3] = v[3];
    std::memcpy(v.m_floats, &l, sizeof l);
}

inline bool allOfThree(Mask m) { return (m[0] & m[1] & m[2]) != 0; }

inline bool contains(const btDbvtVolume& a, const btDbvtVolume& b) {
    return allOfThree((load(a.Mins()) <= load(b.Mins())) & (load(a.Maxs()) >= load(b.Maxs())));
}

// Bullet's Intersect(a, b).
inline bool intersects(const btDbvtVolume& a, const btDbvtVolume& b) {
    return allOfThree((load(a.Mins()) <= load(b.Maxs())) & (load(a.Maxs()) >= load(b.Mins())));
}

inline bool differs(const btDbvtVolume& a, const btDbvtVolume& b) {
    const Mask m = (load(a.Mins()) != load(b.Mins())) | (load(a.Maxs()) != load(b.Maxs()));
    return (m[0] | m[1] | m[2]) != 0;
}

// r = a merged with b, axis by axis; r's fourth lanes stay as they were.
inline void merge(const btDbvtVolume& a, const btDbvtVolume& b, btDbvtVolume& r) {
    const Lanes ami = load(a.Mins()), bmi = load(b.Mins()), amx = load(a.Maxs()), bmx = load(b.Maxs());
    storeThree(ami < bmi ? ami : bmi, r.tMins());
    storeThree(amx > bmx ? amx : bmx, r.tMaxs());
}

// A volume's corners summed: twice its centre, which a descent compares.
inline Lanes doubledCentre(const btDbvtVolume& v) { return load(v.Mins()) + load(v.Maxs()); }

// How far a child's centre is from the box going down (doubled), the axes' distances summed.
inline btScalar proximity(Lanes box, const btDbvtVolume& child) {
    const Lanes d = box - doubledCentre(child);
    return (std::fabs(d[0]) + std::fabs(d[1])) + std::fabs(d[2]);
}

} // namespace engine::dbvt_lanes
