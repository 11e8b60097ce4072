#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {

bool sameBits(const btVector3& a, const btVector3& b) {
    for (int k = 0; k < 3; ++k)
        if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k])) return false;
    return true;
}

} // namespace

class MeshColliderTest : public PhysicsTest {};

// The mesh shape's box is handed to Bullet with the triangles: it must be the box Bullet finds
// for itself from them, to the bit (the tree's quantisation and every broadphase box hang on it).
TEST_F(MeshColliderTest, TheMeshShapesBoxIsTheOneBulletWouldFind) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
    struct Case {
        const char* name;
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> indices;
        glm::vec3 scale{1.0f};
    };
    std::vector<Case> cases = {
        {"one triangle", {{1, 2, 3}, {4, -5, 6}, {-7, 8, 9}}, {0, 1, 2}},
        // Zeros of both signs on the box's faces (the first of equals is Bullet's), and a vertex no
        // triangle uses far outside.
        {"signed zeros", {{0.0f, -0.0f, 0.0f}, {-0.0f, 0.0f, 2}, {3, -0.0f, -0.0f}, {-0.0f, 1, 0.0f}, {900, 900, -900}},
         {0, 1, 2, 1, 3, 2}},
        {"all on one plane", {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}}, {0, 2, 1, 0, 3, 2}, {3.0f, 0.5f, 2.0f}},
    };
    Case random{"random", {}, {}};
    for (int i = 0; i < 300; ++i) random.vertices.push_back({coordinate(rng), coordinate(rng), coordinate(rng)});
    for (int i = 0; i < 900; ++i) random.indices.push_back(static_cast<std::uint32_t>(rng() % 300));
    cases.push_back(random);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::resetForTests();
        auto* go = GameObject::create("Mesh");
        go->transform().setLocalScale(c.scale);
        go->addComponent<MeshCollider>()->setMesh(c.vertices, c.indices);
        PhysicsWorld::get().syncStructure();
        const btCollisionObjectArray& objects = PhysicsWorld::get().bullet().world.getCollisionObjectArray();
        ASSERT_EQ(objects.size(), 1);
        ASSERT_EQ(objects[0]->getCollisionShape()->getShapeType(), TRIANGLE_MESH_SHAPE_PROXYTYPE);

        // Bullet's own: the same scaled vertices, no box given.
        std::vector<float> scaled;
        for (const glm::vec3& v : c.vertices) scaled.insert(scaled.end(), {v.x * c.scale.x, v.y * c.scale.y, v.z * c.scale.z});
        std::vector<int> indices(c.indices.begin(), c.indices.end());
        btTriangleIndexVertexArray data(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                                        static_cast<int>(c.vertices.size()), scaled.data(), 3 * sizeof(float));
        const btBvhTriangleMeshShape bullet(&data, true);

        const auto* ours = static_cast<const btBvhTriangleMeshShape*>(objects[0]->getCollisionShape());
        const btVector3 &lo = ours->getLocalAabbMin(), &hi = ours->getLocalAabbMax();
        EXPECT_TRUE(sameBits(lo, bullet.getLocalAabbMin())) << lo.x() << " " << lo.y() << " " << lo.z();
        EXPECT_TRUE(sameBits(hi, bullet.getLocalAabbMax())) << hi.x() << " " << hi.y() << " " << hi.z();
    }
}
