/*
 * Collects coloured triangles and turns them into engine meshes. Boxes and cones are split into
 * quads and triangles, which settle the winding and give each face its own vertices, so
 * recalculated normals stay flat per face. Positions and colours grow in step, and indices count
 * from the builder's first vertex, so joining builders means shifting them.
 */
#include "scenes/mesh_builder.hpp"

#include <cmath>

#include <glm/geometric.hpp>

namespace vantorel {

void MeshBuilder::triangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec4& colour,
                           const glm::vec3& inside) {
    const glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 mid = (a + b + c) / 3.0f;
    // A normal pointing towards inside swaps b and c. With a (0,0,0), b (1,0,0), c (0,1,0) the
    // normal is +z: inside (0,0,-1) gives a dot of 1 and keeps the order, inside (0,0,1) gives -1
    // and stores a, c, b.
    const bool flip = glm::dot(n, mid - inside) < 0.0f;
    const auto base = static_cast<std::uint32_t>(positions_.size());
    positions_.insert(positions_.end(), {a, flip ? c : b, flip ? b : c});
    colours_.insert(colours_.end(), {colour, colour, colour});
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
}

void MeshBuilder::quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
                       const glm::vec4& colour, const glm::vec3& inside) {
    // Only a, b and c set the normal, so the corners should be coplanar and run in order round the
    // rim.
    const glm::vec3 n = glm::cross(b - a, c - a);
    const glm::vec3 mid = (a + b + c + d) * 0.25f;
    const bool flip = glm::dot(n, mid - inside) < 0.0f;
    const auto base = static_cast<std::uint32_t>(positions_.size());
    if (flip) positions_.insert(positions_.end(), {a, d, c, b});
    else positions_.insert(positions_.end(), {a, b, c, d});
    colours_.insert(colours_.end(), {colour, colour, colour, colour});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void MeshBuilder::box(const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour, const glm::quat& rotation) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 p[8];
    // The bits of i choose the signs of x, y and z: corner 5 is +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        p[i] = centre + rotation * glm::vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
    // Each row walks round a face's rim, hence 0, 1, 3, 2; the direction doesn't matter, as quad
    // turns the face away from the centre.
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) quad(p[f[0]], p[f[1]], p[f[2]], p[f[3]], colour, centre);
}

void MeshBuilder::cone(const glm::vec3& base, float radius, float height, int sides, const glm::vec4& colour, float topRadius) {
    // A point on the axis between base and top, so sides, base and cap all turn outwards.
    const glm::vec3 inside = base + glm::vec3(0, height * 0.3f, 0);
    const glm::vec3 apex = base + glm::vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = 6.2831853f * i / sides, a1 = 6.2831853f * (i + 1) / sides;
        const glm::vec3 p0 = base + glm::vec3(std::cos(a0), 0, std::sin(a0)) * radius;
        const glm::vec3 p1 = base + glm::vec3(std::cos(a1), 0, std::sin(a1)) * radius;
        if (topRadius > 0.0f) {
            const glm::vec3 q0 = apex + glm::vec3(std::cos(a0), 0, std::sin(a0)) * topRadius;
            const glm::vec3 q1 = apex + glm::vec3(std::cos(a1), 0, std::sin(a1)) * topRadius;
            quad(p0, p1, q1, q0, colour, inside);
            triangle(apex, q0, q1, colour * 0.95f, inside);
        } else {
            triangle(p0, p1, apex, colour, inside);
        }
        triangle(base, p0, p1, colour * 0.8f, inside);
    }
}

void MeshBuilder::append(const MeshBuilder& other) {
    // Taken before the insert: with 4 vertices already here, the other builder's index 2 becomes
    // 6.
    const auto base = static_cast<std::uint32_t>(positions_.size());
    positions_.insert(positions_.end(), other.positions_.begin(), other.positions_.end());
    colours_.insert(colours_.end(), other.colours_.begin(), other.colours_.end());
    for (std::uint32_t i : other.indices_) indices_.push_back(base + i);
}

std::shared_ptr<engine::Mesh> MeshBuilder::toMesh(const std::string& name) const {
    auto mesh = engine::Mesh::create(name);
    // Fills from a temporary copy, which leaves this builder usable.
    MeshBuilder(*this).fill(*mesh);
    return mesh;
}

void MeshBuilder::fill(engine::Mesh& mesh) && {
    mesh.positions = std::move(positions_);
    mesh.colors = std::move(colours_);
    mesh.indices = std::move(indices_);
    // Normals and bounds are worked out from the arrays, so this follows the moves.
    mesh.recalculateNormals();
    mesh.recalculateBounds();
    mesh.markModified();
}

std::shared_ptr<engine::Mesh> MeshBuilder::combine(const std::string& name, const std::vector<const MeshBuilder*>& parts) {
    auto mesh = engine::Mesh::create(name);
    for (const MeshBuilder* part : parts) {
        const auto base = static_cast<std::uint32_t>(mesh->positions.size());
        engine::SubMesh sub;
        sub.indexStart = static_cast<std::uint32_t>(mesh->indices.size());
        mesh->positions.insert(mesh->positions.end(), part->positions_.begin(), part->positions_.end());
        mesh->colors.insert(mesh->colors.end(), part->colours_.begin(), part->colours_.end());
        for (std::uint32_t i : part->indices_) mesh->indices.push_back(base + i);
        sub.indexCount = static_cast<std::uint32_t>(part->indices_.size());
        // Pushed even for an empty part, with a count of 0, so sub-mesh numbers still match the
        // order of parts. Parts of 36 and 12 indices get the ranges 0 to 35 and 36 to 47.
        mesh->subMeshes.push_back(sub);
    }
    mesh->recalculateNormals();
    mesh->recalculateBounds();
    mesh->markModified();
    return mesh;
}

} // namespace vantorel
