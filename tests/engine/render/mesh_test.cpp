/*
 * Checks the geometry that the primitives build, how meshes are repaired and merged, and how
 * materials keep their properties. Winding is the rule behind much of it: the cross product of a
 * triangle's edges, taken in index order, points to its visible side. Everything runs on plain
 * data, with no renderer involved.
 */
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "engine/render/primitives.hpp"

using namespace engine;

namespace {

// Every triangle of a convex mesh centred on the origin must face away from the centre
// (clockwise seen from outside), or back-face culling hides it.
int inwardFaces(const Mesh& m) {
    int bad = 0;
    // Written as i + 2 so that one or two leftover indices are skipped and an empty list does not
    // wrap around.
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        const glm::vec3 n = glm::cross(b - a, c - a);
        // A triangle without area has no direction to judge.
        if (glm::length(n) < 1e-9f) continue;
        // With the centre at the origin, the triangle's midpoint is itself the outward direction,
        // so a normal that agrees with it gives a positive product.
        if (glm::dot(n, (a + b + c) / 3.0f) <= 0.0f) ++bad;
    }
    return bad;
}

} // namespace

TEST(Primitives, ConvexShapesFaceOutwardWithConsistentArrays) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> mesh;
        // The sphere has 8 x 6 cells of two triangles, less one per cell in the two pole rows: 96
        // - 16 = 80. The cylinder has two per side and one per side in each cap: 8 x 4 = 32.
        std::size_t triangles;
    } cases[] = {
        {"box", primitives::box({2, 3, 4}), 12},
        {"sphere", primitives::sphere(1.0f, 8, 6), 8 * 6 * 2 - 16},
        {"cylinder", primitives::cylinder(1.0f, 2.0f, 8), 8 * 4},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.mesh->triangleCount(), c.triangles);
        EXPECT_EQ(inwardFaces(*c.mesh), 0);
        EXPECT_EQ(c.mesh->normals.size(), c.mesh->positions.size());
        EXPECT_EQ(c.mesh->uvs.size(), c.mesh->positions.size());
        EXPECT_TRUE(c.mesh->validate());
    }
    // Extents are half sizes, so 2 x 3 x 4 gives 1, 1.5 and 2.
    EXPECT_EQ(primitives::box({2, 3, 4})->bounds().extents, glm::vec3(1, 1.5f, 2));
}

TEST(Primitives, PlaneFacesUpAndQuadFacesTheCamera) {
    auto plane = primitives::plane({10, 20}, 4);
    // 4 x 4 cells of two triangles.
    EXPECT_EQ(plane->triangleCount(), 32u);
    for (std::size_t i = 0; i < plane->indices.size(); i += 3) {
        const auto& p = plane->positions;
        // inwardFaces() would not do here: the plane passes through the origin, so its midpoints
        // are at right angles to the normal.
        const glm::vec3 n = glm::cross(p[plane->indices[i + 1]] - p[plane->indices[i]], p[plane->indices[i + 2]] - p[plane->indices[i]]);
        ASSERT_GT(n.y, 0.0f);
    }
    EXPECT_EQ(plane->bounds().extents, glm::vec3(5, 0, 10));
    auto quad = primitives::quad();
    // Uses the positions directly and not the indices, so it relies on the first three vertices
    // being stored in winding order.
    const glm::vec3 n = glm::cross(quad->positions[1] - quad->positions[0], quad->positions[2] - quad->positions[0]);
    EXPECT_LT(n.z, 0.0f); // towards a camera looking along +z
}

TEST(Mesh, ValidateDropsTrianglesThatPointPastTheVertices) {
    LogCapture log;
    Mesh m("Broken");
    m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    m.colors = {glm::vec4(1)};
    // The first triangle is good, the second points at vertex 7 of 3, and the last index belongs
    // to no triangle. Three indices remain.
    m.indices = {0, 1, 2, 0, 1, 7, 2};
    EXPECT_FALSE(m.validate());
    EXPECT_EQ(m.indices, (std::vector<std::uint32_t>{0, 1, 2}));
    // The single colour is filled up to one per vertex.
    EXPECT_EQ(m.colors.size(), 3u);
    EXPECT_TRUE(log.contains("Broken"));
    // Sub-mesh ranges past the end are cut to what exists.
    m.subMeshes = {{0, 3}, {3, 30}};
    // The range starts at 3, where the three remaining indices end, so nothing is left of it. A
    // sub-mesh number that does not exist also counts zero.
    EXPECT_EQ(m.subMeshTriangles(1), 0u);
    EXPECT_EQ(m.subMeshTriangles(5), 0u);
}

TEST(Mesh, AppendCarriesGeometryAndKeepsWindingUnderMirroring) {
    auto box = primitives::box();
    Mesh merged("Merged");
    merged.append(*box, glm::translate(glm::mat4(1.0f), {10, 0, 0}), {1, 0, 0, 1});
    // A negative scale turns triangles inside out, so append() has to reverse their order. No
    // colour is passed, yet the colour array must still cover these vertices.
    merged.append(*box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    EXPECT_EQ(merged.triangleCount(), 24u);
    EXPECT_EQ(merged.colors.size(), merged.positions.size());
    EXPECT_EQ(merged.colors.front(), glm::vec4(1, 0, 0, 1));
    // The box reaches 0.5 from its centre, which was moved to 10.
    EXPECT_NEAR(merged.bounds().max().x, 10.5f, 1e-5f);
    // The mirrored copy (second half) still faces outward.
    Mesh mirrored("Mirrored");
    // Built alone because inwardFaces() needs a mesh centred on the origin, and the merged one is
    // not.
    mirrored.append(*box, glm::scale(glm::mat4(1.0f), {-1, 1, 1}));
    EXPECT_EQ(inwardFaces(mirrored), 0);
}

TEST(Material, NamedPropertiesAndCloneIdentity) {
    auto m = Material::create("Paint");
    EXPECT_EQ(m->color(), glm::vec4(1.0f)); // unset colour reads white
    EXPECT_FALSE(m->hasProperty("_Color"));
    m->setColor({0.7f, 0, 0, 1});
    m->setFloat("_Glow", 2.0f);
    m->setVector("_Offset", {1, 2, 3, 4});
    // setColor() without a name writes the same property that "_Color" reads.
    EXPECT_EQ(m->getColor("_Color"), glm::vec4(0.7f, 0, 0, 1));
    EXPECT_EQ(m->getFloat("_Glow"), 2.0f);
    EXPECT_EQ(m->getFloat("_Missing"), 0.0f);
    EXPECT_EQ(m->getVector("_Offset"), glm::vec4(1, 2, 3, 4));
    auto copy = m->clone("Paint 2");
    EXPECT_NE(copy->id(), m->id());
    copy->setColor({0, 0, 1, 1});
    // The clone has its own values, so recolouring it leaves the original red.
    EXPECT_EQ(m->color(), glm::vec4(0.7f, 0, 0, 1));
    m->setBlendMode(BlendMode::Additive);
    // Choosing additive blending switches depth writing off as well.
    EXPECT_FALSE(m->depthWrite());
}
