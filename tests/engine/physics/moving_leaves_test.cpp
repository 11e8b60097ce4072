#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/physics/bullet_parts.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {

// What the copy must always equal: the world's moving objects with a proxy, by unique id, each
// with its proxy's leaf's box as the tree holds it now.
std::vector<MovingLeaves::Leaf> straight(BulletParts& bt) {
    std::vector<MovingLeaves::Leaf> out;
    const auto& moving = bt.world.moving();
    for (int i = 0; i < moving.size(); ++i)
        if (const auto* proxy = static_cast<const btDbvtProxy*>(moving[i]->getBroadphaseHandle()))
            out.push_back({proxy->leaf->volume, moving[i], proxy});
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.proxy->m_uniqueId < b.proxy->m_uniqueId; });
    return out;
}

// solidObjectsIn's answer worked out the plain way: the scenery and the moving objects whose
// leaves meet the box, filtered, sorted by unique id.
std::vector<const btCollisionObject*> plainSolidObjectsIn(BulletParts& bt, const glm::vec3& lo, const glm::vec3& hi) {
    std::vector<const btCollisionObject*> out;
    bt.world.scenery().query(toBt(lo), toBt(hi), out);
    const btDbvtVolume box = btDbvtVolume::FromMM(toBt(lo), toBt(hi));
    for (const MovingLeaves::Leaf& leaf : straight(bt))
        if (Intersect(leaf.box, box)) out.push_back(leaf.object);
    std::erase_if(out, [](const btCollisionObject* o) {
        const auto* h = static_cast<const PhysicsHandle*>(o->getUserPointer());
        return !h || h->trigger || !(h->layers & 1u);
    });
    std::sort(out.begin(), out.end(), [](const btCollisionObject* a, const btCollisionObject* b) {
        return a->getBroadphaseHandle()->m_uniqueId < b->getBroadphaseHandle()->m_uniqueId;
    });
    return out;
}

void expectCurrent(BulletParts& bt, const std::string& stage) {
    const std::vector<MovingLeaves::Leaf> want = straight(bt);
    const std::vector<MovingLeaves::Leaf>& got = bt.movingLeaves.current(bt.world, bt.broadphase);
    ASSERT_EQ(got.size(), want.size()) << stage;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].object, want[i].object) << stage << " leaf " << i;
        EXPECT_EQ(std::memcmp(&got[i].box, &want[i].box, sizeof got[i].box), 0) << stage << " leaf " << i;
    }
    // The candidates of a ray over the balls: scenery and bodies by creation order.
    std::vector<const btCollisionObject*> candidates;
    for (const float x : {-11.0f, -3.0f, 5.0f}) {
        const glm::vec3 lo(x, -1.0f, -3.0f), hi(x + 9.0f, 8.0f, 6.0f);
        solidObjectsIn(bt, lo, hi, 1, nullptr, candidates);
        EXPECT_EQ(candidates, plainSolidObjectsIn(bt, lo, hi)) << stage << " box at " << x;
    }
}

} // namespace

class MovingLeavesTest : public PhysicsTest {};

// Read between every change the broadphase sees: leaves that move each step, come to rest in the
// resting tree and leave it; bodies made, destroyed, put to sleep, woken, moved by code between
// steps, turned off and on, and rebuilt with a new proxy.
TEST_F(MovingLeavesTest, FollowsTheTreesThroughMovesRestAddsAndRemovals) {
    floorBox({60, 1, 60});
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
        balls.push_back(ball("Ball" + std::to_string(i), {-10.0f + 4.0f * i, 1.0f + i, 0}));
        // Scenery made after each body is in the world: the candidates interleave.
        Physics::syncTransforms();
        auto* post = GameObject::create("Post" + std::to_string(i));
        post->transform().setPosition({-8.0f + 4.0f * i, 0.5f, 2.0f});
        post->addComponent<BoxCollider>()->setSize({0.5f, 1.0f, 0.5f});
    }
    auto* carrier = GameObject::create("Carrier");
    carrier->addComponent<BoxCollider>()->setSize({2, 0.5f, 2});
    Rigidbody* kinematic = carrier->addComponent<Rigidbody>();
    kinematic->setIsKinematic(true);
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();
    expectCurrent(bt, "built");

    for (int f = 0; f < 160; ++f) {
        frames(1);
        expectCurrent(bt, "frame " + std::to_string(f));
        kinematic->movePosition({0.05f * f, 2.0f, 3.0f});
        if (f == 20) balls[1]->sleep();
        if (f == 30) balls[2]->setVelocity({3, 4, 0});
        if (f == 40) {
            GameObject::destroy(&balls[3]->gameObject());
            balls[3] = nullptr;
        }
        if (f == 50) balls.push_back(ball("Late", {5, 6, 5}));
        if (f == 60) balls[1]->addForce({0, 300, 0}, ForceMode::Impulse);
        if (f == 70) balls[4]->setMass(3.0f);
        if (f == 80) balls[0]->gameObject().setLayer(5);
        if (f == 90) balls[5]->gameObject().setActive(false);
        if (f == 100) balls[5]->gameObject().setActive(true);
        if (f == 110) {
            // Moved by code between two steps: the box follows before the next step.
            balls[2]->transform().setPosition({-20, 3, -20});
            Physics::syncTransforms();
            expectCurrent(bt, "teleported");
        }
    }
    // Everything asleep at once, one ball put to sleep as it rolls: no box is set in the steps
    // after, yet their leaves go to rest.
    GameObject::destroy(carrier);
    balls[0]->setVelocity({4, 0, 0});
    frames(3);
    expectCurrent(bt, "rolling");
    for (Rigidbody* b : balls)
        if (b && b->gameObject().activeSelf()) b->sleep();
    for (int f = 0; f < 4; ++f) {
        frames(1);
        expectCurrent(bt, "asleep " + std::to_string(f));
    }
    const auto& leaves = bt.movingLeaves.current(bt.world, bt.broadphase);
    EXPECT_TRUE(std::all_of(leaves.begin(), leaves.end(),
                            [](const MovingLeaves::Leaf& l) { return l.proxy->stage == btDbvtBroadphase::STAGECOUNT; }));
}
