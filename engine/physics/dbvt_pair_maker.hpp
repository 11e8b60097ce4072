#pragma once

// Internal to engine/physics.

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace engine {

// What Bullet's tree walks do with each pair of leaves they find.
struct PairMaker : btDbvt::ICollide {
    explicit PairMaker(btDbvtBroadphase& broadphase) : broadphase(broadphase) {}
    void Process(const btDbvtNode* a, const btDbvtNode* b) override {
        if (a == b) return;
        broadphase.m_paircache->addOverlappingPair(static_cast<btDbvtProxy*>(a->data), static_cast<btDbvtProxy*>(b->data));
        ++broadphase.m_newpairs;
    }
    btDbvtBroadphase& broadphase;
};

} // namespace engine
