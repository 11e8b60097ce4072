#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "engine/physics/neighbour_broadphase.hpp"

#include "bullet_arena.hpp"

using namespace engine;

namespace {

struct Box {
    btVector3 lo, hi;
};

Box boxAt(const btVector3& centre, const btVector3& half) { return {centre - half, centre + half}; }

// One run's calls, drawn once and played on both broadphases.
struct Op {
    enum Kind { Create, Move, Destroy, Step } kind;
    int object = -1;
    Box box{};
    bool moving = false;
};

// Race-like traffic: a few hundred boxes at rest (walls, posts, long ground strips), a dozen
// that move: some fast, some through a crowd of new neighbours at once, some stopping long
// enough to come to rest and starting again; boxes at rest pushed now and then, made and
// destroyed as pick-ups are.
std::vector<Op> traffic() {
    std::mt19937 rng(20270104);
    auto uniform = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(rng() % 100000) / 100000.0f; };
    std::vector<Op> ops;
    int objects = 0;
    auto create = [&](const Box& box, bool moving) {
        ops.push_back({Op::Create, objects, box, moving});
        return objects++;
    };
    auto scenery = [&] {
        const btVector3 centre(uniform(-100, 100), uniform(0, 3), uniform(-100, 100));
        const btVector3 half = rng() % 4 == 0 ? btVector3(uniform(0.2f, 1), uniform(0.5f, 2), uniform(5, 20))
                                              : btVector3(uniform(0.3f, 4), uniform(0.3f, 4), uniform(0.3f, 4));
        return create(boxAt(centre, half), false);
    };
    std::vector<int> still;
    for (int i = 0; i < 400; ++i) still.push_back(scenery());
    for (int i = 0; i < 8; ++i) still.push_back(create(boxAt({-100.0f + 25.0f * i, 0, 0}, {12.5f, 0.01f, 100}), false));
    // A tight cluster: whoever drives in meets many boxes in one move.
    for (int i = 0; i < 30; ++i)
        still.push_back(create(boxAt({40.0f + uniform(-3, 3), 1, 40.0f + uniform(-3, 3)}, {0.5f, 0.5f, 0.5f}), false));
    // Gate posts, met two at a time.
    for (int i = 0; i < 60; ++i) {
        const btVector3 centre(uniform(-95, 95), 1, uniform(-95, 95));
        still.push_back(create(boxAt(centre - btVector3(0.4f, 0, 0), {0.3f, 1, 0.3f}), false));
        still.push_back(create(boxAt(centre + btVector3(0.4f, 0, 0), {0.3f, 1, 0.3f}), false));
    }

    struct Mover {
        int object;
        btVector3 at, velocity;
        int pausedFor = 0;
    };
    std::vector<Mover> movers;
    const btVector3 carHalf(1.0f, 0.7f, 2.3f);
    for (int i = 0; i < 12; ++i) {
        const btVector3 at(uniform(-90, 90), 1, uniform(-90, 90));
        movers.push_back({create(boxAt(at, carHalf), true), at, btVector3(uniform(-1.5f, 1.5f), 0, uniform(-1.5f, 1.5f))});
    }
    for (int step = 0; step < 800; ++step) {
        for (Mover& m : movers) {
            if (m.pausedFor > 0) {
                --m.pausedFor;
                continue;
            }
            if (rng() % 60 == 0) m.pausedFor = 2 + static_cast<int>(rng() % 6);
            if (rng() % 40 == 0) m.velocity = btVector3(uniform(-1.5f, 1.5f), uniform(-0.1f, 0.1f), uniform(-1.5f, 1.5f));
            if (rng() % 50 == 0) m.at = btVector3(40, 1, 40) + btVector3(uniform(-2, 2), 0, uniform(-2, 2));
            m.at += m.velocity;
            for (int axis = 0; axis < 3; axis += 2)
                if (m.at[axis] < -100 || m.at[axis] > 100) m.velocity[axis] = -m.velocity[axis];
            // As a step does: the pose set by code, then the box swept to where the body goes.
            const Box here = boxAt(m.at, carHalf);
            if (rng() % 2) ops.push_back({Op::Move, m.object, here});
            const Box ahead = boxAt(m.at + m.velocity, carHalf);
            Box swept = here;
            swept.lo.setMin(ahead.lo);
            swept.hi.setMax(ahead.hi);
            ops.push_back({Op::Move, m.object, swept});
        }
        if (rng() % 10 == 0) {
            const int pushed = still[rng() % still.size()];
            const btVector3 centre(uniform(-100, 100), 1, uniform(-100, 100));
            ops.push_back({Op::Move, pushed, boxAt(centre, {1, 1, 1})});
        }
        if (rng() % 8 == 0) {
            const std::size_t at = rng() % still.size();
            ops.push_back({Op::Destroy, still[at]});
            still.erase(still.begin() + static_cast<std::ptrdiff_t>(at));
            still.push_back(scenery());
        }
        ops.push_back({Op::Step});
    }
    return ops;
}

struct Played {
    std::vector<std::vector<std::pair<int, int>>> pairsAfterStep; // by proxy id, in the list's order
    int restedMovers = 0;                                         // times a mover was found at rest
};

template <typename Broadphase>
Played play(const std::vector<Op>& ops) {
    BulletArena arena;
    Played out;
    {
        Broadphase broadphase;
        // The trees rebalanced hard, so that leaves change places under the lists kept of them.
        broadphase.m_fupdates = 25;
        broadphase.m_dupdates = 25;
        std::vector<btBroadphaseProxy*> proxies;
        std::vector<bool> moving;
        // The objects the boxes are of, static or not, as a world gives them.
        std::vector<std::unique_ptr<btCollisionObject>> objects;
        for (const Op& op : ops) {
            switch (op.kind) {
            case Op::Create: {
                const int group = op.moving ? btBroadphaseProxy::DefaultFilter : btBroadphaseProxy::StaticFilter;
                const int mask = op.moving ? btBroadphaseProxy::AllFilter
                                           : btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter;
                auto& object = objects.emplace_back(std::make_unique<btCollisionObject>());
                object->setCollisionFlags(op.moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
                proxies.push_back(broadphase.createProxy(op.box.lo, op.box.hi, 0, object.get(), group, mask, nullptr));
                moving.push_back(op.moving);
                break;
            }
            case Op::Move:
                broadphase.setAabb(proxies[static_cast<std::size_t>(op.object)], op.box.lo, op.box.hi, nullptr);
                break;
            case Op::Destroy:
                broadphase.destroyProxy(proxies[static_cast<std::size_t>(op.object)], nullptr);
                proxies[static_cast<std::size_t>(op.object)] = nullptr;
                break;
            case Op::Step: {
                broadphase.calculateOverlappingPairs(nullptr);
                auto& pairs = out.pairsAfterStep.emplace_back();
                const btBroadphasePairArray& list = broadphase.getOverlappingPairCache()->getOverlappingPairArray();
                for (int i = 0; i < list.size(); ++i)
                    pairs.emplace_back(list[i].m_pProxy0->m_uniqueId, list[i].m_pProxy1->m_uniqueId);
                for (std::size_t i = 0; i < proxies.size(); ++i)
                    if (moving[i] && proxies[i] && static_cast<btDbvtProxy*>(proxies[i])->stage == btDbvtBroadphase::STAGECOUNT)
                        ++out.restedMovers;
                break;
            }
            }
        }
    }
    return out;
}

} // namespace

TEST(NeighbourBroadphase, MakesBulletsPairsInBulletsOrder) {
    const std::vector<Op> ops = traffic();
    const Played bullet = play<btDbvtBroadphase>(ops);
    const Played ours = play<NeighbourBroadphase>(ops);

    // The traffic does what a race does: pairs come and go, movers come to rest and leave it.
    std::size_t changes = 0, mostPairs = 0;
    for (std::size_t s = 1; s < bullet.pairsAfterStep.size(); ++s) {
        changes += bullet.pairsAfterStep[s] != bullet.pairsAfterStep[s - 1];
        mostPairs = std::max(mostPairs, bullet.pairsAfterStep[s].size());
    }
    EXPECT_GT(changes, 200u);
    EXPECT_GT(mostPairs, 20u);
    EXPECT_GT(bullet.restedMovers, 20);

    ASSERT_EQ(ours.pairsAfterStep.size(), bullet.pairsAfterStep.size());
    for (std::size_t s = 0; s < bullet.pairsAfterStep.size(); ++s)
        ASSERT_EQ(ours.pairsAfterStep[s], bullet.pairsAfterStep[s]) << "after step " << s;
    EXPECT_EQ(ours.restedMovers, bullet.restedMovers);
}

// Boxes at rest made while nothing moves (a scene being built) have no pair to look for; those
// made once something moves, or after the last mover went, pair as Bullet pairs them.
TEST(NeighbourBroadphase, RestingBoxesMadeBeforeAndBetweenMoversPairAsBulletsDo) {
    const btVector3 half(1, 1, 1);
    std::vector<Op> ops;
    int objects = 0;
    auto create = [&](const btVector3& at, bool moving) {
        ops.push_back({Op::Create, objects, boxAt(at, half), moving});
        return objects++;
    };
    for (int i = 0; i < 6; ++i) create({1.5f * i, 0, 0}, false);
    const int first = create({1, 0, 0}, true);
    ops.push_back({Op::Step});
    create({3, 0, 0.5f}, false); // beside the mover
    ops.push_back({Op::Step});
    ops.push_back({Op::Destroy, first});
    ops.push_back({Op::Step});
    for (int i = 0; i < 3; ++i) create({0, 0, 10.0f + i}, false);
    const int second = create({0.5f, 0, 11}, true);
    for (int step = 0; step < 4; ++step) {
        ops.push_back({Op::Move, second, boxAt({0.5f + 1.5f * step, 0, 11.0f - 3.0f * step}, half)});
        ops.push_back({Op::Step});
    }
    const Played bullet = play<btDbvtBroadphase>(ops);
    const Played ours = play<NeighbourBroadphase>(ops);
    ASSERT_EQ(bullet.pairsAfterStep.size(), 7u);
    EXPECT_EQ(bullet.pairsAfterStep[0].size(), 3u); // the first mover over the first three boxes
    EXPECT_EQ(bullet.pairsAfterStep[1].size(), 4u);
    EXPECT_EQ(bullet.pairsAfterStep[3].size(), 3u); // the second mover over the later three
    EXPECT_EQ(ours.pairsAfterStep, bullet.pairsAfterStep);
}
