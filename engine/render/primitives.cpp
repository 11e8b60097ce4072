/*
 * Builds simple meshes by appending to the parallel vertex arrays of a new Mesh and indexing them
 * as triangles. Every triangle is wound clockwise as seen from its visible side, which means the
 * cross product (second - first) x (third - first) points outward. Box, quad and cylinder give
 * each face its own vertices, while plane and sphere share theirs in a grid and add no vertex
 * colours. Each builder calls markModified after the last write and returns the mesh to the
 * caller.
 */
#include "engine/render/primitives.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine::primitives {

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a quad a-b-c-d (clockwise seen from outside) with its own normal.
void addQuad(Mesh& m, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
             const glm::vec3& n, const glm::vec4& color) {
    // Indices count from the start of the whole mesh, so the size is read before inserting. A
    // box's second face has base 4 and indices 4, 5, 6, 4, 6, 7.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {a, b, c, d});
    m.normals.insert(m.normals.end(), {n, n, n, n});
    m.uvs.insert(m.uvs.end(), {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
    m.colors.insert(m.colors.end(), {color, color, color, color});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

std::shared_ptr<Mesh> box(const glm::vec3& size, const glm::vec4& color) {
    auto m = Mesh::create("Box");
    const glm::vec3 h = size * 0.5f;
    // Each face: corners bottom-left, top-left, top-right, bottom-right as seen from outside.
    struct Face {
        glm::vec3 n, u, v; // outward normal, then right and up as seen from outside
    };
    // In each row u x v equals -n. A row that broke this would have its triangles facing inward.
    const Face faces[] = {
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},  // front (-z), seen from a camera looking +z
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},  // back
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   // right
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, // left
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   // top
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}}, // bottom
    };
    for (const Face& f : faces) {
        // Multiplying by h scales each axis by its own half-size. For size (2, 4, 6) the front
        // face has centre (0, 0, -3), and its first corner is (-1, -2, -3).
        const glm::vec3 c = f.n * h;
        const glm::vec3 u = f.u * h, v = f.v * h;
        addQuad(*m, c - u - v, c - u + v, c + u + v, c + u - v, f.n, color);
    }
    m->markModified();
    return m;
}

std::shared_ptr<Mesh> plane(const glm::vec2& size, int divisions, float uvScale) {
    auto m = Mesh::create("Plane");
    // At least one cell is needed, as n is also the divisor below.
    const int n = std::max(divisions, 1);
    // Vertices run along x first, n + 1 to a row, which the index arithmetic below relies on.
    for (int z = 0; z <= n; ++z)
        for (int x = 0; x <= n; ++x) {
            const float fx = static_cast<float>(x) / n, fz = static_cast<float>(z) / n;
            m->positions.push_back({(fx - 0.5f) * size.x, 0.0f, (fz - 0.5f) * size.y});
            m->normals.push_back({0.0f, 1.0f, 0.0f});
            m->uvs.push_back({fx * uvScale, fz * uvScale});
        }
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // With n = 2, the cell at x = 1, z = 0 gets a = 1, b = 4, c = 5 and d = 2.
            const std::uint32_t a = z * (n + 1) + x, b = a + (n + 1), c = b + 1, d = a + 1;
            // a near-left, b far-left, c far-right, d near-right: clockwise seen from above.
            m->indices.insert(m->indices.end(), {a, b, c, a, c, d});
        }
    m->markModified();
    return m;
}

std::shared_ptr<Mesh> quad(const glm::vec2& size) {
    auto m = Mesh::create("Quad");
    const glm::vec2 h = size * 0.5f;
    addQuad(*m, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0}, {0, 0, -1}, glm::vec4(1.0f));
    m->markModified();
    return m;
}

std::shared_ptr<Mesh> sphere(float radius, int segments, int rings) {
    auto m = Mesh::create("Sphere");
    // Fewer than three segments or two rings would enclose no volume.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / rings;
        const float phi = v * kPi; // 0 at the top
        // The column at s = segments repeats the first column's positions but with u = 1. Without
        // it the last strip would run its texture backwards from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / segments;
            const float theta = u * 2.0f * kPi;
            // This is a unit vector, so it serves as the normal and, scaled by the radius, as the
            // position.
            const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uvs.push_back({u, 1.0f - v});
        }
    }
    const int row = segments + 1;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // With 24 segments a row holds 25 vertices, so r = 1, s = 0 gives a = 25, b = 26, c =
            // 50, d = 51.
            const std::uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            // a-c-b is clockwise seen from outside (theta turns x towards z).
            if (r != 0) m->indices.insert(m->indices.end(), {a, c, b});
            // At each pole a whole row meets in one point, so one of the two triangles there would
            // have no area and is left out. The default 24 by 16 sphere has 720 triangles.
            if (r != rings - 1) m->indices.insert(m->indices.end(), {b, c, d});
        }
    m->markModified();
    return m;
}

std::shared_ptr<Mesh> cylinder(float radius, float height, int segments) {
    auto m = Mesh::create("Cylinder");
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    const glm::vec4 white(1.0f);
    for (int s = 0; s < segments; ++s) {
        const float t0 = 2.0f * kPi * s / segments, t1 = 2.0f * kPi * (s + 1) / segments;
        const glm::vec3 d0(std::sin(t0), 0, std::cos(t0)), d1(std::sin(t1), 0, std::cos(t1));
        // Side quad; the corner order is fixed by the outward test below.
        glm::vec3 a = d0 * radius + glm::vec3(0, -h, 0), b = d0 * radius + glm::vec3(0, h, 0);
        glm::vec3 c = d1 * radius + glm::vec3(0, h, 0), d = d1 * radius + glm::vec3(0, -h, 0);
        // Points outward through the middle of this segment, giving the winding test its
        // reference.
        const glm::vec3 mid = glm::normalize(d0 + d1);
        if (glm::dot(glm::cross(b - a, c - a), mid) < 0.0f) {
            // Swapping both pairs mirrors the quad but keeps a-b and c-d as vertical edges, so
            // each edge can still share one normal.
            std::swap(a, d);
            std::swap(b, c);
        }
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        m->positions.insert(m->positions.end(), {a, b, c, d});
        // Taken after the swap so that each normal belongs to its final corner. Pointing straight
        // out from the axis, the normals of neighbouring segments agree along their common edge
        // and the side shades as round.
        const glm::vec3 na = glm::normalize(glm::vec3(a.x, 0, a.z)), nc = glm::normalize(glm::vec3(c.x, 0, c.z));
        m->normals.insert(m->normals.end(), {na, na, nc, nc});
        m->uvs.insert(m->uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        m->colors.insert(m->colors.end(), {white, white, white, white});
        m->indices.insert(m->indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        // Caps.
        for (int cap = 0; cap < 2; ++cap) {
            // Each segment adds one triangle to the top cap and one to the bottom, fanned around
            // the centre.
            const float y = cap == 0 ? h : -h;
            const glm::vec3 n(0, cap == 0 ? 1.0f : -1.0f, 0);
            glm::vec3 p0(0, y, 0), p1 = d0 * radius + glm::vec3(0, y, 0), p2 = d1 * radius + glm::vec3(0, y, 0);
            if (glm::dot(glm::cross(p1 - p0, p2 - p0), n) < 0.0f) std::swap(p1, p2);
            const auto cb = static_cast<std::uint32_t>(m->positions.size());
            m->positions.insert(m->positions.end(), {p0, p1, p2});
            m->normals.insert(m->normals.end(), {n, n, n});
            // Maps the cap onto a circle of radius 0.5 in the texture: x = radius gives 1 and x =
            // -radius gives 0.
            m->uvs.insert(m->uvs.end(), {{0.5f, 0.5f}, {0.5f + 0.5f * p1.x / radius, 0.5f + 0.5f * p1.z / radius},
                                         {0.5f + 0.5f * p2.x / radius, 0.5f + 0.5f * p2.z / radius}});
            m->colors.insert(m->colors.end(), {white, white, white});
            m->indices.insert(m->indices.end(), {cb, cb + 1, cb + 2});
        }
    }
    m->markModified();
    return m;
}

} // namespace engine::primitives
