#include "engine/core/log.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "physics_fixture.hpp"

using namespace engine;

class QueryTest : public PhysicsTest {};

TEST_F(QueryTest, RaycastPassesTriggersUnlessAskedAndHonoursMaskAndExclusion) {
    auto* floor = floorBox();
    floor->setLayer(9);
    auto* gate = GameObject::create("Gate");
    gate->transform().setPosition({0, 2, 0});
    auto* t = gate->addComponent<BoxCollider>();
    t->setIsTrigger(true);
    Rigidbody* b = ball("Ball", {0, 4, 0});
    b->gameObject().setLayer(12);
    b->setUseGravity(false);

    RaycastHit hit;
    const glm::vec3 from(0, 10, 0), down(0, -1, 0);
    ASSERT_TRUE(Physics::raycast(from, down, hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ball");
    EXPECT_EQ(hit.rigidbody, b);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);

    // One body excluded: the trigger is still passed over, the floor is hit.
    ASSERT_TRUE(Physics::raycast(from, down, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::UseGlobal, b));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);

    ASSERT_TRUE(Physics::raycast(from, down, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide, b));
    EXPECT_EQ(hit.collider->gameObject().name(), "Gate");

    // Mask without the ball's layer; too short a ray.
    ASSERT_TRUE(Physics::raycast(from, down, hit, 100.0f, 1 << 9));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    EXPECT_FALSE(Physics::raycast(from, down, 4.0f));
    EXPECT_FALSE(Physics::raycast(from, {0, 0, 0}, hit));
}

TEST_F(QueryTest, OverlapSphereFindsByLayerAndTriggerRule) {
    floorBox()->setLayer(9);
    Rigidbody* a = ball("A", {0, 3, 0});
    a->gameObject().setLayer(8);
    Rigidbody* far = ball("Far", {20, 3, 0});
    far->gameObject().setLayer(8);
    auto* zone = GameObject::create("Zone");
    zone->transform().setPosition({1, 3, 0});
    zone->addComponent<SphereCollider>()->setIsTrigger(true);

    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (Collider* c : cs) out.push_back(c->gameObject().name());
        return out;
    };
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f)), (std::vector<std::string>{"Floor", "A"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f, 1 << 8)), (std::vector<std::string>{"A"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f, Physics::AllLayers, QueryTriggerInteraction::Collide, a)),
              (std::vector<std::string>{"Floor", "Zone"}));
}

TEST_F(QueryTest, TriangleMeshAndConvexColliders) {
    auto* ground = GameObject::create("Ground");
    auto* mesh = ground->addComponent<MeshCollider>();
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    const Bounds bounds = mesh->bounds();
    EXPECT_NEAR(bounds.min().x, -10.0f, 1e-3f);
    EXPECT_NEAR(bounds.max().z, 10.0f, 1e-3f);

    auto* rock = GameObject::create("Rock");
    rock->transform().setPosition({0, 2, 0});
    auto* hull = rock->addComponent<MeshCollider>();
    hull->setConvex(true);
    hull->setMesh({{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f}, {-0.5f, -0.5f, 0.5f},
                   {0, 0.5f, 0}},
                  {});
    rock->addComponent<Rigidbody>();
    frames(80);
    EXPECT_NEAR(rock->transform().position().y, 0.5f, 0.05f);

    // A broken index list is refused with a log line, not a crash.
    LogCapture capture;
    auto* badObject = GameObject::create("Bad");
    badObject->transform().setPosition({5, 3, 5});
    badObject->addComponent<MeshCollider>()->setMesh({{-1, 0, -1}, {1, 0, -1}, {0, 0, 1}}, {0, 1, 7});
    frames(1);
    EXPECT_FALSE(Physics::raycast({5, 5, 5}, {0, -1, 0}, 4.0f));
    EXPECT_TRUE(capture.contains("index past its vertices"));
}
