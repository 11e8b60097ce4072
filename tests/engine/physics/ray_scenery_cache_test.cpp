#include <string>
#include <vector>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/ray_scenery_cache.hpp"
#include "engine/physics/raycast_hit.hpp"
#include "physics_fixture.hpp"

using namespace engine;

// A ray that keeps its scenery between queries must find what a fresh look-up finds, candidate
// for candidate: while it creeps along and back through the kept region and out of it, after
// scenery was moved into it or turned off by code, and when a body arrives under it.
class RaySceneryCacheTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        floorBox({200, 1, 40});
        // Blocks a little apart along x, several to a grid cell, of three heights.
        for (int i = 0; i < 30; ++i) {
            auto* go = GameObject::create("Block" + std::to_string(i));
            go->transform().setPosition({-45.0f + 3.1f * i, 0.1f * (i % 3), 0.4f * (i % 4)});
            go->addComponent<BoxCollider>()->setSize({1.2f, 0.5f + 0.2f * (i % 3), 1.0f});
            blocks.push_back(go);
        }
        Physics::syncTransforms();
    }

    // The traffic's ground ray at `at`: cached and fresh candidates and answers must be the same.
    void expectSameAt(const glm::vec3& at, const std::string& stage) {
        const glm::vec3 origin = at + glm::vec3(0, 1, 0), down(0, -1, 0);
        BulletParts& bt = PhysicsWorld::get().bullet();
        std::vector<const btCollisionObject*> fresh, kept;
        solidObjectsIn(bt, origin + down * 4.0f, origin, ~0, nullptr, fresh);
        solidObjectsIn(bt, origin + down * 4.0f, origin, ~0, nullptr, kept, &cache);
        EXPECT_EQ(kept, fresh) << stage << " at x " << at.x;
        RaycastHit plain, cached;
        const bool a = Physics::raycast(origin, down, plain, 4.0f, ~0, QueryTriggerInteraction::Ignore, nullptr);
        const bool b = Physics::raycast(origin, down, cached, 4.0f, ~0, QueryTriggerInteraction::Ignore, nullptr, rayCache);
        ASSERT_EQ(a, b) << stage << " at x " << at.x;
        if (!a) return;
        EXPECT_EQ(cached.collider, plain.collider) << stage << " at x " << at.x;
        EXPECT_EQ(cached.distance, plain.distance) << stage << " at x " << at.x;
    }
    std::string hitAt(const glm::vec3& at) {
        RaycastHit hit;
        if (!Physics::raycast(at + glm::vec3(0, 1, 0), {0, -1, 0}, hit, 4.0f, ~0, QueryTriggerInteraction::Ignore, nullptr,
                              rayCache))
            return "";
        return hit.collider->gameObject().name();
    }

    std::vector<GameObject*> blocks;
    RaySceneryCache cache, rayCache;
};

TEST_F(RaySceneryCacheTest, CreepingOnBackAndAwayAnswersAsAFreshLookUp) {
    int onBlocks = 0;
    // Forward a few centimetres a step past many refills, back again, then jumps far apart.
    for (int k = 0; k < 700; ++k) {
        const glm::vec3 at(-47.0f + 0.13f * k, 0.0f, 0.3f * (k % 5 == 0));
        expectSameAt(at, "forward");
        if (hitAt(at).starts_with("Block")) ++onBlocks;
    }
    for (int k = 0; k < 200; ++k) expectSameAt({44.0f - 0.29f * k, 0.0f, 0.0f}, "back");
    for (const float x : {-40.0f, 35.0f, -12.0f, 60.0f, 0.5f}) expectSameAt({x, 0.0f, 0.0f}, "jump");
    EXPECT_GT(onBlocks, 100);
}

TEST_F(RaySceneryCacheTest, SceneryChangedByCodeAndBodiesArrivingAreSeenAtOnce) {
    // Between two blocks: the floor, with both blocks in the kept region.
    const glm::vec3 gap(-45.0f + 3.1f * 10 + 1.55f, 0.0f, 0.0f);
    ASSERT_EQ(hitAt(gap), "Floor");
    expectSameAt(gap, "kept");

    blocks[11]->transform().setPosition(gap);
    Physics::syncTransforms();
    EXPECT_EQ(hitAt(gap), "Block11");
    expectSameAt(gap, "moved in");

    blocks[11]->setActive(false);
    Physics::syncTransforms();
    EXPECT_EQ(hitAt(gap), "Floor");
    expectSameAt(gap, "turned off");

    auto* extra = GameObject::create("Extra");
    extra->transform().setPosition(gap + glm::vec3(0.2f, 0.1f, 0.0f));
    extra->addComponent<BoxCollider>()->setSize({1, 1, 1});
    Physics::syncTransforms();
    EXPECT_EQ(hitAt(gap), "Extra");
    expectSameAt(gap, "added");

    extra->setActive(false);
    Rigidbody* body = ball("Ball", gap + glm::vec3(0, 0.5f, 0));
    body->setUseGravity(false);
    EXPECT_EQ(hitAt(gap), "Ball");
    expectSameAt(gap, "body arrived");
}
