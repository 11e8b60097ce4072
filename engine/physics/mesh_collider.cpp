#include "engine/physics/mesh_collider.hpp"

#include <algorithm>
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
    rayBlocks_.clear();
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
    constexpr std::size_t kRunBlocks = 2;
    for (std::size_t i = 0; i < triangles; ++i) {
        const glm::vec3 v0 = vertices_[indices_[i * 3]] * scale;
        const glm::vec3 v1 = vertices_[indices_[i * 3 + 1]] * scale;
        const glm::vec3 v2 = vertices_[indices_[i * 3 + 2]] * scale;
        const glm::vec3 normal = glm::cross(v1 - v0, v2 - v0);
        // A hair wider than the corners: Bullet's edge tolerance accepts points just outside.
        const glm::vec3 lo = glm::min(v0, glm::min(v1, v2)), hi = glm::max(v0, glm::max(v1, v2));
        const glm::vec3 pad = (hi - lo) * 0.01f + 1e-4f;
        const std::size_t lane = i % kLanes;
        if (lane == 0) {
            if (rayBlocks_.size() % kRunBlocks == 0)
                rayRuns_.push_back(Run{lo - pad, hi + pad, static_cast<std::uint32_t>(rayBlocks_.size()), 0});
            // Lanes past the last triangle have an empty box: no ray meets them.
            Block& b = rayBlocks_.emplace_back();
            for (int k = 0; k < 3; ++k) {
                b.lo[k] = Lanes{} + std::numeric_limits<float>::infinity();
                b.hi[k] = Lanes{} - std::numeric_limits<float>::infinity();
            }
            ++rayRuns_.back().blocks;
        }
        Block& b = rayBlocks_.back();
        for (int k = 0; k < 3; ++k) {
            b.lo[k][lane] = lo[k] - pad[k];
            b.hi[k][lane] = hi[k] + pad[k];
            b.v0[k][lane] = v0[k];
            b.v1[k][lane] = v1[k];
            b.v2[k][lane] = v2[k];
            b.normal[k][lane] = normal[k];
        }
        b.dist[lane] = glm::dot(v0, normal);
        Run& run = rayRuns_.back();
        run.lo = glm::min(run.lo, lo - pad);
        run.hi = glm::max(run.hi, hi + pad);
    }
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), triangles_.data(), 3 * sizeof(int),
                                                             static_cast<int>(vertices_.size()), scaled_.data(),
                                                             3 * sizeof(float));
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

bool MeshCollider::raycastTriangles(const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) const {
    using Mask = std::int32_t __attribute__((vector_size(16)));
    const glm::vec3 lo = glm::min(from, to), hi = glm::max(from, to);
    Lanes rayLo[3], rayHi[3], f[3], t[3];
    for (int k = 0; k < 3; ++k) {
        rayLo[k] = Lanes{} + lo[k];
        rayHi[k] = Lanes{} + hi[k];
        f[k] = Lanes{} + from[k];
        t[k] = Lanes{} + to[k];
    }
    // glm's dot and cross, their terms in glm's order.
    auto dot = [](const Lanes* a, const Lanes* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto crossDot = [&](const Lanes* x, const Lanes* y, const Lanes* n) {
        const Lanes c[3] = {x[1] * y[2] - y[1] * x[2], x[2] * y[0] - y[2] * x[0], x[0] * y[1] - y[0] * x[1]};
        return dot(c, n);
    };
    const Block* best = nullptr;
    int bestLane = 0;
    float bestSide = 0.0f;
    for (const Run& run : rayRuns_) {
        if (!(lo.x <= run.hi.x && hi.x >= run.lo.x && lo.y <= run.hi.y && hi.y >= run.lo.y && lo.z <= run.hi.z &&
              hi.z >= run.lo.z))
            continue;
        for (const Block* b = &rayBlocks_[run.firstBlock]; b != &rayBlocks_[run.firstBlock] + run.blocks; ++b) {
            Mask keep = (rayLo[0] <= b->hi[0]) & (rayHi[0] >= b->lo[0]) & (rayLo[1] <= b->hi[1]) & (rayHi[1] >= b->lo[1]) &
                        (rayLo[2] <= b->hi[2]) & (rayHi[2] >= b->lo[2]);
            if (!(keep[0] | keep[1] | keep[2] | keep[3])) continue;
            // The same steps as Bullet's triangle ray callback, four triangles at once.
            const Lanes da = dot(b->normal, f) - b->dist;
            const Lanes db = dot(b->normal, t) - b->dist;
            keep &= ~(da * db >= 0.0f);
            if (!(keep[0] | keep[1] | keep[2] | keep[3])) continue;
            const Lanes d = da / (da - db);
            const Lanes tolerance = dot(b->normal, b->normal) * -0.0001f;
            const Lanes s = 1.0f - d;
            const Lanes p[3] = {s * f[0] + d * t[0], s * f[1] + d * t[1], s * f[2] + d * t[2]};
            const Lanes v0p[3] = {b->v0[0] - p[0], b->v0[1] - p[1], b->v0[2] - p[2]};
            const Lanes v1p[3] = {b->v1[0] - p[0], b->v1[1] - p[1], b->v1[2] - p[2]};
            const Lanes v2p[3] = {b->v2[0] - p[0], b->v2[1] - p[1], b->v2[2] - p[2]};
            keep &= ~(crossDot(v0p, v1p, b->normal) < tolerance) & ~(crossDot(v1p, v2p, b->normal) < tolerance) &
                    ~(crossDot(v2p, v0p, b->normal) < tolerance);
            // In triangle order, the first of the nearest: as a scan one by one keeps it.
            for (int lane = 0; lane < kLanes; ++lane) {
                if (!keep[lane] || !(d[lane] < fraction)) continue;
                fraction = d[lane];
                best = b;
                bestLane = lane;
                bestSide = da[lane];
            }
        }
    }
    if (!best) return false;
    const glm::vec3 n(best->normal[0][bestLane], best->normal[1][bestLane], best->normal[2][bestLane]);
    const glm::vec3 unit = n / std::sqrt(glm::dot(n, n));
    normal = bestSide <= 0.0f ? -unit : unit;
    return true;
}

} // namespace engine
