#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.hpp"
#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/raycast_hit.hpp"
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

    // From y 10 downwards the ray meets the ball's top at 4.5, then the gate around y 2, then the
    // floor at 0. The first hit is therefore 5.5 away.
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

    // Same ray and exclusion, but triggers now count, so the gate stops it before the floor.
    ASSERT_TRUE(Physics::raycast(from, down, hit, 100.0f, Physics::DefaultRaycastLayers,
                                 QueryTriggerInteraction::Collide, b));
    EXPECT_EQ(hit.collider->gameObject().name(), "Gate");

    // Mask without the ball's layer; too short a ray.
    ASSERT_TRUE(Physics::raycast(from, down, hit, 100.0f, 1 << 9));
    EXPECT_EQ(hit.collider->gameObject().name(), "Floor");
    // A length of 4 ends at y 6, still above the ball.
    EXPECT_FALSE(Physics::raycast(from, down, 4.0f));
    // A zero direction cannot be normalised and has to come back as a miss.
    EXPECT_FALSE(Physics::raycast(from, {0, 0, 0}, hit));
}

// Rays on bodies' layers only (cars looking for cars) go through the bodies alone, a list kept
// per mask: a body added, moved to another layer or destroyed must show at once, whichever mask
// was asked for last.
TEST_F(QueryTest, RaysAmongBodiesFollowBodiesAsTheyComeChangeLayerAndGo) {
    floorBox()->setLayer(9);
    auto body = [](const char* name, float y, int layer) {
        Rigidbody* b = ball(name, {0, y, 0});
        b->gameObject().setLayer(layer);
        b->setUseGravity(false);
        return b;
    };
    Rigidbody* low = body("Low", 4, 12);
    body("Mid", 6, 13);
    const glm::vec3 from(0, 10, 0), down(0, -1, 0);
    auto nearest = [&](int mask, const Rigidbody* ignore = nullptr) -> std::string {
        RaycastHit hit;
        if (!Physics::raycast(from, down, hit, 100.0f, mask, QueryTriggerInteraction::UseGlobal, ignore)) return "-";
        return hit.collider->gameObject().name();
    };
    const int on12 = 1 << 12, on13 = 1 << 13;
    EXPECT_EQ(nearest(on12), "Low");
    EXPECT_EQ(nearest(on13), "Mid");
    EXPECT_EQ(nearest(on12 | on13), "Mid");
    EXPECT_EQ(nearest(on12, low), "-");

    Rigidbody* high = body("High", 8, 12);
    EXPECT_EQ(nearest(on12), "High");
    high->gameObject().setLayer(13);
    frames(1);
    EXPECT_EQ(nearest(on12), "Low");
    EXPECT_EQ(nearest(on13), "High");
    GameObject::destroy(&high->gameObject());
    frames(1);
    EXPECT_EQ(nearest(on13), "Mid");
    EXPECT_EQ(nearest(on12 | on13), "Mid");
    EXPECT_EQ(nearest(on12 | (1 << 9)), "Low"); // the floor's layer: the world's objects too
}

// Whether a ray on bodies' layers may go through the bodies alone, and which triggers follow a
// body, are read from what each collider's last build made of it, kept beside the collider list:
// builds, layer changes and colliders leaving from before it must all show there.
TEST_F(QueryTest, WorldObjectsOnBodyLayersAndCarriedTriggersFollowEachBuild) {
    auto* early = floorBox({1, 1, 1}, {30, 0, 0}); // before the others in the list, then gone
    floorBox()->setLayer(9);
    Rigidbody* low = ball("Low", {0, 4, 0});
    low->gameObject().setLayer(12);
    low->setUseGravity(false);
    auto* lid = GameObject::create("Lid");
    lid->transform().setPosition({0, 7, 0});
    lid->setLayer(14);
    lid->addComponent<BoxCollider>()->setSize({2, 0.2f, 2});
    // A trigger on a child of a body: it follows the body.
    Rigidbody* carrier = ball("Carrier", {5, 4, 0});
    carrier->setUseGravity(false);
    auto* halo = GameObject::create("Halo");
    halo->transform().setParent(&carrier->transform(), false);
    halo->transform().setLocalPosition({0, 2, 0});
    halo->addComponent<BoxCollider>()->setIsTrigger(true);

    const int on12 = 1 << 12;
    auto nearest = [](const glm::vec3& from, int mask, QueryTriggerInteraction triggers) -> std::string {
        RaycastHit hit;
        if (!Physics::raycast(from, {0, -1, 0}, hit, 100.0f, mask, triggers)) return "-";
        return hit.collider->gameObject().name();
    };
    auto down = [&](int mask) { return nearest({0, 10, 0}, mask, QueryTriggerInteraction::UseGlobal); };
    auto haloAt = [&](float x) { return nearest({x, 10, 0}, Physics::DefaultRaycastLayers, QueryTriggerInteraction::Collide); };
    EXPECT_EQ(down(on12), "Low");
    lid->setLayer(12); // rebuilt on the bodies' layer: the ray must meet it
    frames(1);
    EXPECT_EQ(down(on12), "Lid");
    EXPECT_EQ(haloAt(5), "Halo");

    GameObject::destroy(early); // every later collider one place down the list
    frames(1);
    EXPECT_EQ(down(on12), "Lid");
    carrier->transform().setPosition({-5, 4, 0}); // the trigger follows once the body has stepped
    frames(2);
    EXPECT_EQ(haloAt(-5), "Halo");
    EXPECT_EQ(haloAt(5), "Floor");

    lid->setActive(false);
    frames(1);
    EXPECT_EQ(down(on12), "Low");
    lid->setActive(true);
    frames(1);
    EXPECT_EQ(down(on12), "Lid");
    lid->setLayer(14);
    frames(1);
    EXPECT_EQ(down(on12), "Low");
    lid->setLayer(12);
    Physics::ignoreLayerCollision(20, 21, true); // every collider rebuilt at once
    frames(1);
    EXPECT_EQ(down(on12), "Lid");
    EXPECT_EQ(haloAt(-5), "Halo");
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
    // The comparison depends on order, and the expected names follow creation order. The floor's
    // top is 3 m from the centre and counts; Far, 19.5 m away at its nearest, does not.
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f)), (std::vector<std::string>{"Floor", "A"}));
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f, 1 << 8)), (std::vector<std::string>{"A"}));
    // Excluding a's body removes A, while Collide lets the trigger Zone in.
    EXPECT_EQ(names(Physics::overlapSphere({0, 3, 0}, 5.0f, Physics::AllLayers, QueryTriggerInteraction::Collide, a)),
              (std::vector<std::string>{"Floor", "Zone"}));
}

TEST_F(QueryTest, TriangleMeshAndConvexColliders) {
    auto* ground = GameObject::create("Ground");
    auto* mesh = ground->addComponent<MeshCollider>();
    // Both triangles are wound so that their normals point up, towards the falling rock: (v2 - v0)
    // x (v1 - v0) has a positive y.
    mesh->setMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    const Bounds bounds = mesh->bounds();
    EXPECT_NEAR(bounds.min().x, -10.0f, 1e-3f);
    EXPECT_NEAR(bounds.max().z, 10.0f, 1e-3f);

    auto* rock = GameObject::create("Rock");
    rock->transform().setPosition({0, 2, 0});
    auto* hull = rock->addComponent<MeshCollider>();
    hull->setConvex(true);
    // The convex shape needs points only, so the index list is empty. Its base is 0.5 below the
    // origin, hence the resting height of 0.5.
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
    // The ray runs from y 5 to y 1: through the place of the refused mesh at y 3, but short of the
    // ground at 0. A miss shows that the mesh never became solid.
    EXPECT_FALSE(Physics::raycast({5, 5, 5}, {0, -1, 0}, 4.0f));
    EXPECT_TRUE(capture.contains("index past its vertices"));
}

// Wheels test their rays against triangle meshes without Bullet's tree walk: the answers must be
// Bullet's own, from above and below (flipped normal), on a moved, turned and scaled mesh, with
// the nearer of two meshes, a mesh on a masked-out layer and an excluded body's mesh passed over.
TEST_F(QueryTest, ShortRaysAgainstTriangleMeshesAgreeWithTheWorldQuery) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    constexpr int kGrid = 8;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j)
            vertices.push_back({i - kGrid * 0.5f, 0.3f * std::sin(i * 1.3f) * std::cos(j * 0.7f), j - kGrid * 0.5f});
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            // Vertices are stored nine to a row, so a is (i, j) and b is (i + 1, j). For i = 1, j
            // = 2 they are 11 and 20, giving triangles 11, 20, 21 and 11, 21, 12.
            const std::uint32_t a = i * (kGrid + 1) + j, b = a + kGrid + 1;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    auto makeMesh = [&](const char* name, const glm::vec3& pos, float yaw, int layer) {
        auto* go = GameObject::create(name);
        go->setLayer(layer);
        go->transform().setPosition(pos);
        go->transform().setRotation(glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) *
                                    glm::angleAxis(glm::radians(8.0f), glm::vec3(1, 0, 0)));
        // Unequal scale makes mesh-space lengths differ from world lengths, so a wrong conversion
        // of distance or normal would show up.
        go->transform().setLocalScale({1.5f, 2.0f, 0.8f});
        go->addComponent<MeshCollider>()->setMesh(vertices, indices);
        return go;
    };
    makeMesh("Low", {1, 0, 2}, 25.0f, 9);
    makeMesh("High", {2, 0.4f, 1}, -40.0f, 9);
    makeMesh("Masked", {1, 0.8f, 2}, 0.0f, 5);
    // No frame runs in this test, so the new poses must be brought into the Bullet world before it
    // is used directly.
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();

    const int mask = ~(1 << 5);
    int hits = 0, flipped = 0;
    std::vector<const btCollisionObject*> candidates;
    for (int k = 0; k < 150; ++k) {
        // The origins form 6 rows of 25, and each third ray starts below the meshes and points up.
        // Ray 26 is column 1, row 1: x -3.63, y 1.5, z -2.1.
        const glm::vec3 origin(-4.0f + 0.37f * (k % 25), (k % 3 == 0) ? -1.5f : 1.5f, -3.0f + 0.9f * (k / 25));
        const glm::vec3 dir = glm::normalize(glm::vec3(0.2f * std::sin(k * 0.9f), origin.y < 0 ? 1.0f : -1.0f, 0.15f));
        const float reach = 3.0f;
        // The componentwise min and max give a valid box whichever way the ray points.
        solidObjectsIn(bt, glm::min(origin, origin + dir * reach), glm::max(origin, origin + dir * reach), mask, nullptr,
                       candidates);
        RaycastHit fast, world;
        const bool a = castRayAgainst(candidates, origin, dir, fast, reach, mask, nullptr);
        const bool b = castRay(bt, origin, dir, world, reach, mask, false, nullptr);
        ASSERT_EQ(a, b) << "ray " << k;
        if (!a) continue;
        ++hits;
        if (world.normal.y < 0.0f) ++flipped;
        EXPECT_EQ(fast.collider, world.collider) << "ray " << k;
        EXPECT_NEAR(fast.distance, world.distance, 1e-4f) << "ray " << k;
        EXPECT_NEAR(glm::dot(fast.normal, world.normal), 1.0f, 1e-5f) << "ray " << k;
    }
    // Two paths that miss everything would also agree, so enough real hits, including some from
    // below, are required.
    EXPECT_GT(hits, 100);
    EXPECT_GT(flipped, 20);

    // The body whose colliders are excluded.
    auto* rider = GameObject::create("Rider");
    rider->transform().setPosition({1, 0.2f, 2});
    auto* hull = rider->addComponent<MeshCollider>();
    hull->setConvex(true);
    hull->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 0.5f, 0}}, {});
    Rigidbody* body = rider->addComponent<Rigidbody>();
    body->setIsKinematic(true);
    Physics::syncTransforms();
    const glm::vec3 from(1, 2, 2), down(0, -1, 0);
    // The ray points straight down, so its end is already the lower corner. The body is passed to
    // both the gathering and the cast.
    solidObjectsIn(bt, from + down * 3.0f, from, mask, body, candidates);
    RaycastHit hit;
    ASSERT_TRUE(castRayAgainst(candidates, from, down, hit, 3.0f, mask, body));
    EXPECT_NE(hit.collider, static_cast<Collider*>(hull));
    EXPECT_EQ(hit.collider->gameObject().layer(), 9);
}

// One mesh ray tests four triangles at a time, several rays one a lane: either way, on a tie
// (two triangles meeting the ray at one shared edge, at the same fraction to the bit) the first in
// index order wins, wherever the two sit in their groups of four and runs of eight, and a tie
// with the nearest hit so far loses.
TEST_F(QueryTest, MeshRayTiesGoToTheFirstTriangleWhereverItLies) {
    // Both rise from the edge x = y = 0: "Left" to -x, "Right" to +x. The rest lie far off.
    const std::vector<glm::vec3> left = {{0, 0, -1}, {0, 0, 1}, {-1, 1, 0}}, right = {{0, 0, -1}, {0, 0, 1}, {1, 1, 0}};
    constexpr int kTriangles = 19; // a last group of four part filled
    const struct {
        int left, right;
    } cases[] = {{0, 1}, {1, 0}, {3, 4}, {4, 3}, {7, 8}, {8, 7}, {2, 17}, {18, 5}, {16, 18}};
    for (const auto& c : cases) {
        Engine::resetForTests();
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        for (int i = 0; i < kTriangles; ++i) {
            std::vector<glm::vec3> corners = {{100.0f + i, 0, 0}, {101.0f + i, 0, 0}, {100.0f + i, 0, 1}};
            if (i == c.left) corners = left;
            if (i == c.right) corners = right;
            for (const glm::vec3& v : corners) {
                indices.push_back(static_cast<std::uint32_t>(vertices.size()));
                vertices.push_back(v);
            }
        }
        auto* mesh = GameObject::create("Roof")->addComponent<MeshCollider>();
        mesh->setMesh(vertices, indices);
        Physics::syncTransforms();

        const glm::vec3 top(0, 1, 0.25f), bottom(0, -1, 0.25f);
        float fraction = 1.0f;
        glm::vec3 normal(0.0f);
        ASSERT_EQ(mesh->raycastTriangles(&top, &bottom, 1, &fraction, &normal), 1u) << c.left << "," << c.right;
        EXPECT_EQ(fraction, 0.5f);
        // Each normal faces the ray's start, leaning away from its own third corner.
        EXPECT_EQ(normal.x > 0.0f, c.left < c.right) << c.left << "," << c.right;
        EXPECT_NEAR(normal.y, std::sqrt(0.5f), 1e-6f);
        float nearer = 0.5f;
        EXPECT_EQ(mesh->raycastTriangles(&top, &bottom, 1, &nearer, &normal), 0u);

        // The same tie among other rays at once, each lane on its own: one short of the roof,
        // one wide of it, one stopped nearer already.
        const glm::vec3 from[4] = {{0, 1, 0.25f}, {0, 1, -0.5f}, {5, 1, 0}, {0, 1, 0.25f}};
        const glm::vec3 to[4] = {{0, 0.6f, 0.25f}, {0, -1, -0.5f}, {5, -1, 0}, {0, -1, 0.25f}};
        float fractions[4] = {1.0f, 1.0f, 1.0f, 0.4f};
        glm::vec3 normals[4] = {};
        EXPECT_EQ(mesh->raycastTriangles(from, to, 4, fractions, normals), 2u) << c.left << "," << c.right;
        EXPECT_EQ(fractions[1], 0.5f);
        EXPECT_EQ(normals[1], normal);
        EXPECT_EQ(fractions[0], 1.0f);
        EXPECT_EQ(fractions[3], 0.4f);
    }
}

// A body's wheel rays go through the candidates together: each must get exactly the answer it
// gets alone, whatever the others meet (meshes, boxes, a body, nothing) and however far they
// reach, a ray with no direction among them.
TEST_F(QueryTest, RaysCastTogetherAnswerAsEachAlone) {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;
    for (int i = 0; i <= 6; ++i)
        for (int j = 0; j <= 6; ++j) vertices.push_back({i - 3.0f, 0.2f * std::sin(i * 1.1f + j), j - 3.0f});
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j) {
            const std::uint32_t a = i * 7 + j, b = a + 7;
            indices.insert(indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    for (const glm::vec3& at : {glm::vec3(0, 0, 0), glm::vec3(4, 0.3f, 1)}) {
        auto* go = GameObject::create("Ground");
        go->transform().setPosition(at);
        go->transform().setRotation(glm::angleAxis(0.3f, glm::vec3(0, 1, 0)));
        go->addComponent<MeshCollider>()->setMesh(vertices, indices);
    }
    auto* box = GameObject::create("Box");
    box->transform().setPosition({1, 0.4f, 2});
    box->addComponent<BoxCollider>()->setSize({2, 0.5f, 2});
    Rigidbody* body = ball("Ball", {-1, 0.2f, -1}, 1.0f);
    body->setIsKinematic(true);
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();

    std::vector<const btCollisionObject*> candidates;
    solidObjectsIn(bt, {-6, -2, -6}, {10, 3, 6}, ~0, nullptr, candidates);
    std::map<std::string, int> hits;
    for (int k = 0; k < 60; ++k) {
        Ray rays[MeshCollider::kRays];
        const int count = 1 + k % MeshCollider::kRays;
        for (int r = 0; r < count; ++r) {
            const float a = 0.37f * (k * 4 + r);
            rays[r] = {{3.5f * std::sin(a) + 1.0f, 1.0f, 3.0f * std::cos(a * 1.3f)},
                       {0.15f * std::sin(a * 2.1f), -1.0f, 0.1f},
                       0.8f + 0.4f * (r % 3)};
        }
        if (k % 7 == 0) rays[count - 1].direction = glm::vec3(0.0f);
        RaycastHit together[MeshCollider::kRays];
        bool found[MeshCollider::kRays];
        castRaysAgainst(candidates, rays, count, ~0, nullptr, together, found);
        for (int r = 0; r < count; ++r) {
            RaycastHit alone;
            ASSERT_EQ(found[r], castRayAgainst(candidates, rays[r].origin, rays[r].direction, alone, rays[r].maxDistance, ~0,
                                               nullptr))
                << "ray " << k << "." << r;
            if (!found[r]) continue;
            ++hits[alone.collider->gameObject().name()];
            EXPECT_EQ(together[r].collider, alone.collider) << "ray " << k << "." << r;
            EXPECT_EQ(together[r].distance, alone.distance) << "ray " << k << "." << r;
            EXPECT_EQ(together[r].normal, alone.normal) << "ray " << k << "." << r;
        }
    }
    EXPECT_GT(hits["Ground"], 40);
    EXPECT_GT(hits["Box"] + hits["Ball"], 3);
}

// A driver's rays go in one query: each gets exactly what it gets alone, on bodies' layers (the
// bodies tested for all the rays together, more rays than one group) and on the scenery's too,
// a ray of no length among them.
TEST_F(QueryTest, RaysAskedTogetherAnswerAsEachAlone) {
    floorBox()->setLayer(9);
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < 6; ++i) {
        Rigidbody* b = ball("Ball" + std::to_string(i), {i * 1.5f - 4.0f, 0.8f, 3.0f + static_cast<float>(i % 3)});
        b->gameObject().setLayer(12);
        b->setUseGravity(false);
        balls.push_back(b);
    }
    Physics::syncTransforms();
    std::map<std::string, int> hits;
    for (int k = 0; k < 40; ++k) {
        const glm::vec3 origin(0.3f * std::sin(static_cast<float>(k)), 0.8f, -2.0f);
        std::vector<Ray> rays;
        for (int r = 0; r < 1 + k % 6; ++r) {
            const float a = 0.21f * static_cast<float>(k + 3 * r) - 2.0f;
            rays.push_back({origin, {std::sin(a), -0.05f * static_cast<float>(r), std::cos(a)}, 4.0f + 3.0f * static_cast<float>(r % 3)});
        }
        if (k % 9 == 0) rays.back().direction = glm::vec3(0.0f);
        const Rigidbody* ignored = balls[static_cast<std::size_t>(k % 6)];
        for (const int mask : {1 << 12, (1 << 12) | (1 << 9)}) {
            std::vector<RaycastHit> together(rays.size());
            const unsigned met = Physics::raycast(rays, together.data(), mask, QueryTriggerInteraction::UseGlobal, ignored);
            for (std::size_t r = 0; r < rays.size(); ++r) {
                RaycastHit alone;
                const bool hit = Physics::raycast(rays[r].origin, rays[r].direction, alone, rays[r].maxDistance, mask,
                                                  QueryTriggerInteraction::UseGlobal, ignored);
                ASSERT_EQ((met >> r) & 1u, hit ? 1u : 0u) << "ray " << k << "." << r << " mask " << mask;
                if (!hit) continue;
                ++hits[alone.collider->gameObject().name().substr(0, 4)];
                EXPECT_EQ(together[r].collider, alone.collider) << "ray " << k << "." << r;
                EXPECT_EQ(together[r].distance, alone.distance) << "ray " << k << "." << r;
                EXPECT_EQ(together[r].normal, alone.normal) << "ray " << k << "." << r;
            }
        }
    }
    EXPECT_GT(hits["Ball"], 8);
    EXPECT_GT(hits["Floo"], 5);
}

// Wheels take the scenery under them from a grid built once: it must answer as the world does
// for scenery spread over many cells and beside it, under a floor too wide to bin, and after a
// box was moved by code, another turned off and a third added (a stale grid misses those).
TEST_F(QueryTest, WheelRaysFindTheSceneryAsItComesGoesAndMoves) {
    floorBox({400, 1, 400});
    std::vector<GameObject*> boxes;
    for (int i = 0; i < 40; ++i) {
        auto* go = GameObject::create("Box" + std::to_string(i));
        const float a = i * 0.157f;
        go->transform().setPosition({60.0f * std::cos(a), 0.2f + 0.05f * (i % 5), 60.0f * std::sin(a)});
        go->transform().setRotation(glm::angleAxis(a, glm::vec3(0, 1, 0)));
        go->addComponent<BoxCollider>()->setSize({3.0f + (i % 3), 1.0f, 1.5f});
        boxes.push_back(go);
    }
    auto* gate = GameObject::create("Gate");
    gate->transform().setPosition({60, 0.5f, 0});
    gate->addComponent<BoxCollider>()->setIsTrigger(true);
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();

    auto agree = [&](const char* stage) {
        int onBoxes = 0;
        std::vector<const btCollisionObject*> candidates;
        for (int k = 0; k < 400; ++k) {
            const float a = k * 0.0161f, r = 57.0f + 0.015f * k;
            const glm::vec3 origin(r * std::cos(a), 3.0f, r * std::sin(a) + (k % 7 == 0 ? 300.0f : 0.0f));
            const glm::vec3 down(0.05f * std::sin(k * 0.7f), -1.0f, 0.0f);
            const glm::vec3 end = origin + glm::normalize(down) * 5.0f;
            solidObjectsIn(bt, glm::min(origin, end) - 1.0f, glm::max(origin, end) + 1.0f, ~0, nullptr, candidates);
            RaycastHit fast, world;
            const bool a1 = castRayAgainst(candidates, origin, down, fast, 5.0f, ~0, nullptr);
            const bool b1 = castRay(bt, origin, down, world, 5.0f, ~0, false, nullptr);
            ASSERT_EQ(a1, b1) << stage << " ray " << k;
            if (!a1) continue;
            EXPECT_EQ(fast.collider, world.collider) << stage << " ray " << k;
            EXPECT_NEAR(fast.distance, world.distance, 1e-4f) << stage << " ray " << k;
            if (world.collider->gameObject().name() != "Floor") ++onBoxes;
        }
        EXPECT_GT(onBoxes, 25) << stage;
    };
    agree("built");

    // Each change on its own: any one of them would bring the grid up to date for the others.
    auto hits = [&](const glm::vec3& at, const char* name) {
        RaycastHit hit;
        std::vector<const btCollisionObject*> candidates;
        solidObjectsIn(bt, at - glm::vec3(1, 5, 1), at + glm::vec3(1, 3, 1), ~0, nullptr, candidates);
        return castRayAgainst(candidates, at + glm::vec3(0, 3, 0), {0, -1, 0}, hit, 5.0f, ~0, nullptr) &&
               hit.collider->gameObject().name() == name;
    };
    boxes[3]->transform().setPosition({63.0f, 0.3f, 22.0f});
    Physics::syncTransforms();
    EXPECT_TRUE(hits({63, 0, 22}, "Box3"));
    agree("moved");
    const glm::vec3 gone = boxes[10]->transform().position();
    EXPECT_TRUE(hits(gone, "Box10"));
    boxes[10]->setActive(false);
    Physics::syncTransforms();
    EXPECT_TRUE(hits(gone, "Floor"));
    auto* extra = GameObject::create("Extra");
    extra->transform().setPosition({58.5f, 0.4f, 10.0f});
    extra->addComponent<BoxCollider>()->setSize({4, 1, 4});
    Physics::syncTransforms();
    EXPECT_TRUE(hits({58.5f, 0, 10}, "Extra"));
    agree("changed");
}

// Scenery over hundreds of grid cells (a strip of ground a kilometre long, a turned one whose
// broadphase box is wider still) is binned in each of them: rays all along it and just beside it
// must answer as the world does.
TEST_F(QueryTest, SceneryOverHundredsOfCellsIsFoundAllAlongIt) {
    floorBox({12, 1, 900}, {0, -0.5f, 450});
    auto* turned = floorBox({10, 1, 300}, {300, 2.0f, 400});
    turned->transform().setRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    floorBox({2000, 1, 2000}, {0, -4.5f, 0}); // too wide to bin
    Physics::syncTransforms();
    BulletParts& bt = PhysicsWorld::get().bullet();

    int onStrips = 0;
    std::vector<const btCollisionObject*> candidates;
    for (int k = 0; k < 600; ++k) {
        const float along = 1.5f * k;
        const float x = (k % 2) ? 300.0f + (along - 400.0f) * 0.57735f + (k % 5 - 2) * 2.9f : (k % 7 - 3) * 2.1f;
        const glm::vec3 origin(x, 5.0f, along);
        const glm::vec3 down(0, -1, 0);
        solidObjectsIn(bt, origin + down * 10.0f, origin, ~0, nullptr, candidates);
        RaycastHit fast, world;
        const bool a = castRayAgainst(candidates, origin, down, fast, 10.0f, ~0, nullptr);
        const bool b = castRay(bt, origin, down, world, 10.0f, ~0, false, nullptr);
        ASSERT_EQ(a, b) << "ray " << k;
        if (!a) continue;
        EXPECT_EQ(fast.collider, world.collider) << "ray " << k;
        EXPECT_NEAR(fast.distance, world.distance, 1e-4f) << "ray " << k;
        if (world.distance < 8.0f) ++onStrips;
    }
    EXPECT_GT(onStrips, 150);
}
