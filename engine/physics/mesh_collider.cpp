/*
 * Builds a Bullet hull or triangle mesh from the vertices and, for the triangle mesh, keeps a
 * second, scaled copy for its own ray test. makeShape() fills both, so raycastTriangles() works in
 * the shape's frame at the scale of the last build, and finds nothing for a convex or rejected
 * mesh. Bullet's mesh shape reads triangles_, scaled_ and meshData_ in place, which is why they
 * are members and must outlive it.
 */
#include "engine/physics/mesh_collider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/physics/bullet_parts.hpp"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices) {
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    markDirty();
}

void MeshCollider::setConvex(bool convex) {
    convex_ = convex;
    markDirty();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
    rayTriangles_.clear();
    rayRuns_.clear();
    if (vertices_.empty()) return nullptr;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : vertices_) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // Left-over indices are ignored: 8 indices make 2 triangles.
    const std::size_t triangles = indices_.size() / 3;
    triangles_.clear();
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        // Checked first because the vertex lookups below index without a bounds test.
        if (indices_[i] >= vertices_.size()) {
            Log::warning("physics: mesh collider on '" + gameObject().name() + "' has an index past its vertices");
            return nullptr;
        }
        triangles_.push_back(static_cast<int>(indices_[i]));
    }
    if (triangles == 0) return nullptr;
    scaled_.clear();
    for (const glm::vec3& v : vertices_) scaled_.insert(scaled_.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    constexpr std::uint32_t kRun = 8;
    for (std::size_t i = 0; i < triangles; ++i) {
        Triangle t;
        t.v0 = vertices_[indices_[i * 3]] * scale;
        t.v1 = vertices_[indices_[i * 3 + 1]] * scale;
        t.v2 = vertices_[indices_[i * 3 + 2]] * scale;
        // Left unnormalised: its length is twice the triangle's area, which cancels out of the ray
        // test's ratios.
        t.normal = glm::cross(t.v1 - t.v0, t.v2 - t.v0);
        t.dist = glm::dot(t.v0, t.normal);
        // A hair wider than the corners: Bullet's edge tolerance accepts points just outside.
        const glm::vec3 lo = glm::min(t.v0, glm::min(t.v1, t.v2)), hi = glm::max(t.v0, glm::max(t.v1, t.v2));
        // The constant gives a flat triangle some thickness; an extent of 2 is padded by 0.0201 on
        // either side.
        const glm::vec3 pad = (hi - lo) * 0.01f + 1e-4f;
        t.lo = lo - pad;
        t.hi = hi + pad;
        // Every eighth triangle opens a run, so 20 triangles make runs of 8, 8 and 4.
        if (i % kRun == 0) rayRuns_.push_back(Run{t.lo, t.hi, static_cast<std::uint32_t>(i), 0});
        Run& run = rayRuns_.back();
        run.lo = glm::min(run.lo, t.lo);
        run.hi = glm::max(run.hi, t.hi);
        ++run.count;
        rayTriangles_.push_back(t);
    }
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), triangles_.data(), 3 * sizeof(int),
                                                             static_cast<int>(vertices_.size()), scaled_.data(),
                                                             3 * sizeof(float));
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

// fraction is also an input: only hits nearer than its value count, and on a miss it and normal
// stay as they were.
bool MeshCollider::raycastTriangles(const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) const {
    const glm::vec3 lo = glm::min(from, to), hi = glm::max(from, to);
    auto overlaps = [&](const glm::vec3& a, const glm::vec3& b) {
        return lo.x <= b.x && hi.x >= a.x && lo.y <= b.y && hi.y >= a.y && lo.z <= b.z && hi.z >= a.z;
    };
    bool found = false;
    for (const Run& run : rayRuns_) {
        if (!overlaps(run.lo, run.hi)) continue;
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            const Triangle& t = rayTriangles_[i];
            if (!overlaps(t.lo, t.hi)) continue;
            // The same steps as Bullet's triangle ray callback.
            const float da = glm::dot(t.normal, from) - t.dist;
            const float db = glm::dot(t.normal, to) - t.dist;
            // Both ends on one side, or one on the plane, is a miss. A zero-area triangle has a
            // zero normal and stops here, before the division by its length.
            if (da * db >= 0.0f) continue;
            // Signed distances 3 and -1 give 3 / 4 = 0.75 of the way.
            const float d = da / (da - db);
            if (!(d < fraction)) continue;
            // Grows with the squared normal, as the edge products below do, so the slack is
            // relative to the triangle's size.
            const float tolerance = glm::dot(t.normal, t.normal) * -0.0001f;
            const float s = 1.0f - d;
            const glm::vec3 p(s * from.x + d * to.x, s * from.y + d * to.y, s * from.z + d * to.z);
            const glm::vec3 v0p = t.v0 - p, v1p = t.v1 - p, v2p = t.v2 - p;
            if (glm::dot(glm::cross(v0p, v1p), t.normal) < tolerance) continue;
            if (glm::dot(glm::cross(v1p, v2p), t.normal) < tolerance) continue;
            if (glm::dot(glm::cross(v2p, v0p), t.normal) < tolerance) continue;
            const glm::vec3 n = t.normal / std::sqrt(glm::dot(t.normal, t.normal));
            // Flipped when the ray starts behind the face, so the normal points to the side the
            // ray came from.
            normal = da <= 0.0f ? -n : n;
            fraction = d;
            found = true;
        }
    }
    return found;
}

} // namespace engine
