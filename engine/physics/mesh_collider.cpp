#include "engine/physics/mesh_collider.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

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
    const std::size_t triangles = indices_.size() / 3;
    triangles_.clear();
    for (std::size_t i = 0; i < triangles * 3; ++i) {
        if (indices_[i] >= vertices_.size()) {
            Log::warning("physics: mesh collider on '" + gameObject().name() + "' has an index past its vertices");
            return nullptr;
        }
        triangles_.push_back(static_cast<int>(indices_[i]));
    }
    if (triangles == 0) return nullptr;
    scaled_.clear();
    for (const glm::vec3& v : vertices_) scaled_.insert(scaled_.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
    constexpr std::size_t kRun = 8;
    auto splat = [](float v) { return Lanes{} + v; };
    for (std::size_t i = 0; i < triangles; ++i) {
        const glm::vec3 v0 = vertices_[indices_[i * 3]] * scale;
        const glm::vec3 v1 = vertices_[indices_[i * 3 + 1]] * scale;
        const glm::vec3 v2 = vertices_[indices_[i * 3 + 2]] * scale;
        const glm::vec3 normal = glm::cross(v1 - v0, v2 - v0);
        // A hair wider than the corners: Bullet's edge tolerance accepts points just outside.
        const glm::vec3 lo = glm::min(v0, glm::min(v1, v2)), hi = glm::max(v0, glm::max(v1, v2));
        const glm::vec3 pad = (hi - lo) * 0.01f + 1e-4f;
        Triangle& t = rayTriangles_.emplace_back();
        for (int k = 0; k < 3; ++k) {
            t.lo[k] = splat(lo[k] - pad[k]);
            t.hi[k] = splat(hi[k] + pad[k]);
            t.v0[k] = splat(v0[k]);
            t.v1[k] = splat(v1[k]);
            t.v2[k] = splat(v2[k]);
            t.normal[k] = splat(normal[k]);
        }
        t.dist = splat(glm::dot(v0, normal));
        t.tolerance = splat(glm::dot(normal, normal) * -0.0001f);
        if (i % kRun == 0) rayRuns_.push_back(Run{lo - pad, hi + pad, static_cast<std::uint32_t>(i), 0});
        Run& run = rayRuns_.back();
        run.lo = glm::min(run.lo, lo - pad);
        run.hi = glm::max(run.hi, hi + pad);
        ++run.count;
    }
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), triangles_.data(), 3 * sizeof(int),
                                                             static_cast<int>(vertices_.size()), scaled_.data(),
                                                             3 * sizeof(float));
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

unsigned MeshCollider::raycastTriangles(const glm::vec3* from, const glm::vec3* to, int count, float* fraction,
                                        glm::vec3* normal) const {
    using Mask = std::int32_t __attribute__((vector_size(16)));
    static_assert(kRays == 4, "one ray a lane");
    // Lanes past `count` have an empty box (no triangle's box meets it) and no reach.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Lanes rayLo[3], rayHi[3], f[3], t[3];
    Lanes reach = Lanes{} - kInf;
    glm::vec3 lo(kInf), hi(-kInf);
    for (int k = 0; k < 3; ++k) rayLo[k] = rayHi[k] = f[k] = t[k] = Lanes{};
    for (int k = 0; k < 3; ++k) {
        rayLo[k] += kInf;
        rayHi[k] -= kInf;
    }
    for (int r = 0; r < count; ++r) {
        const glm::vec3 a = glm::min(from[r], to[r]), b = glm::max(from[r], to[r]);
        for (int k = 0; k < 3; ++k) {
            rayLo[k][r] = a[k];
            rayHi[k][r] = b[k];
            f[k][r] = from[r][k];
            t[k][r] = to[r][k];
        }
        reach[r] = fraction[r];
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    // glm's dot and cross, their terms in glm's order.
    auto dot = [](const Lanes* a, const Lanes* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto crossDot = [&](const Lanes* x, const Lanes* y, const Lanes* n) {
        const Lanes c[3] = {x[1] * y[2] - y[1] * x[2], x[2] * y[0] - y[2] * x[0], x[0] * y[1] - y[0] * x[1]};
        return dot(c, n);
    };
    auto any = [](Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; };
    auto pick = [](Mask m, Lanes a, Lanes b) { return std::bit_cast<Lanes>((std::bit_cast<Mask>(a) & m) | (std::bit_cast<Mask>(b) & ~m)); };
    Mask best = Mask{} - 1;
    Lanes side = Lanes{};
    for (const Run& run : rayRuns_) {
        if (!(lo.x <= run.hi.x && hi.x >= run.lo.x && lo.y <= run.hi.y && hi.y >= run.lo.y && lo.z <= run.hi.z &&
              hi.z >= run.lo.z))
            continue;
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            const Triangle& tri = rayTriangles_[i];
            Mask keep = (rayLo[0] <= tri.hi[0]) & (rayHi[0] >= tri.lo[0]) & (rayLo[1] <= tri.hi[1]) & (rayHi[1] >= tri.lo[1]) &
                        (rayLo[2] <= tri.hi[2]) & (rayHi[2] >= tri.lo[2]);
            if (!any(keep)) continue;
            // The same steps as Bullet's triangle ray callback, for each ray in its lane.
            const Lanes da = dot(tri.normal, f) - tri.dist;
            const Lanes db = dot(tri.normal, t) - tri.dist;
            const Lanes d = da / (da - db);
            keep &= ~(da * db >= 0.0f) & (d < reach);
            if (!any(keep)) continue;
            const Lanes s = 1.0f - d;
            const Lanes p[3] = {s * f[0] + d * t[0], s * f[1] + d * t[1], s * f[2] + d * t[2]};
            const Lanes v0p[3] = {tri.v0[0] - p[0], tri.v0[1] - p[1], tri.v0[2] - p[2]};
            const Lanes v1p[3] = {tri.v1[0] - p[0], tri.v1[1] - p[1], tri.v1[2] - p[2]};
            const Lanes v2p[3] = {tri.v2[0] - p[0], tri.v2[1] - p[1], tri.v2[2] - p[2]};
            keep &= ~(crossDot(v0p, v1p, tri.normal) < tri.tolerance) & ~(crossDot(v1p, v2p, tri.normal) < tri.tolerance) &
                    ~(crossDot(v2p, v0p, tri.normal) < tri.tolerance);
            // Triangles in order, a nearer one only replacing: the first of the nearest stays.
            reach = pick(keep, d, reach);
            side = pick(keep, da, side);
            best = (keep & static_cast<std::int32_t>(i)) | (~keep & best);
        }
    }
    unsigned found = 0;
    for (int r = 0; r < count; ++r) {
        if (best[r] < 0) continue;
        const Triangle& tri = rayTriangles_[static_cast<std::size_t>(best[r])];
        const glm::vec3 n(tri.normal[0][0], tri.normal[1][0], tri.normal[2][0]);
        const glm::vec3 unit = n / std::sqrt(glm::dot(n, n));
        normal[r] = side[r] <= 0.0f ? -unit : unit;
        fraction[r] = reach[r];
        found |= 1u << r;
    }
    return found;
}

} // namespace engine
