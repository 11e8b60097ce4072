/*
 * Turns a mesh into a Bullet shape and answers short segment queries against the same triangles
 * without a walk of Bullet's tree. makeShape, though const, fills the mutable stores as it builds:
 * the scaled arrays Bullet reads, and the triangles laid out in lanes with boxes over runs of
 * them. raycastTriangles reads those lanes, so its answers belong to the last shape made, at that
 * shape's scale. A lone segment goes to raycastOne and several share one pass; both rely on
 * crossings for the arithmetic and facingStart for the normal.
 */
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

namespace {

// The box Bullet's triangle shape would find for itself by six passes over every triangle (the
// vertex furthest along each axis and against it, the first of equals, widened by the shape's
// margin of zero), found in the one pass that lays the triangles out.
struct MeshBox {
    glm::vec3 lo{0.0f}, hi{0.0f};
    // The furthest so far along each axis (hi) and against it (lo), as Bullet's dot products.
    float alongHi[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    float alongLo[3] = {-BT_LARGE_FLOAT, -BT_LARGE_FLOAT, -BT_LARGE_FLOAT};
    void take(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
        // Bullet's search passes over the triangles that meet a box of +-BT_LARGE_FLOAT.
        for (int k = 0; k < 3; ++k)
            if (std::min(std::min(a[k], b[k]), c[k]) > BT_LARGE_FLOAT || std::max(std::max(a[k], b[k]), c[k]) < -BT_LARGE_FLOAT)
                return;
        for (const glm::vec3* v : {&a, &b, &c})
            for (int k = 0; k < 3; ++k) {
                const float e[3] = {k == 0 ? 1.0f : 0.0f, k == 1 ? 1.0f : 0.0f, k == 2 ? 1.0f : 0.0f};
                const float along = e[0] * v->x + e[1] * v->y + e[2] * v->z;
                // The greatest negated coordinate marks the lowest vertex: x values of 2, -3 and 5
                // leave against at 3 and lo.x at -3.
                const float against = (k == 0 ? -1.0f : 0.0f) * v->x + (k == 1 ? -1.0f : 0.0f) * v->y + (k == 2 ? -1.0f : 0.0f) * v->z;
                if (along > alongHi[k]) alongHi[k] = along, hi[k] = (*v)[k];
                if (against > alongLo[k]) alongLo[k] = against, lo[k] = (*v)[k];
            }
    }
    void giveTo(const btTriangleIndexVertexArray& mesh) const {
        constexpr btScalar kMargin = 0.0f;
        mesh.setPremadeAabb(btVector3(lo.x - kMargin, lo.y - kMargin, lo.z - kMargin),
                            btVector3(hi.x + kMargin, hi.y + kMargin, hi.z + kMargin));
    }
};

} // namespace

// Null when there are no vertices and, for a mesh that is not convex, when an index is past them
// or there are fewer than three indices. The ray stores are emptied before any return, so a hull
// or a failed build leaves raycastTriangles nothing to hit.
std::unique_ptr<btCollisionShape> MeshCollider::makeShape(const glm::vec3& scale) const {
    rayTriangles_.clear();
    rayQuads_.clear();
    rayRuns_.clear();
    if (vertices_.empty()) return nullptr;
    if (convex_) {
        auto hull = std::make_unique<btConvexHullShape>();
        for (const glm::vec3& v : vertices_) hull->addPoint(toBt(v * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    // The division drops an incomplete last triangle: 7 indices make 2 triangles, and the seventh
    // is neither checked nor used.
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
    // Two groups of four make a run. With 13 triangles the runs start at 0 and 8 and hold 8 and 5;
    // the last triangle, 12, sits in lane 0 of group 3.
    constexpr std::size_t kRun = 8;
    static_assert(kRun % kLanes == 0, "a run starts on a group of four");
    constexpr float kInf = std::numeric_limits<float>::infinity();
    MeshBox box;
    for (std::size_t i = 0; i < triangles; ++i) {
        const glm::vec3 v0 = vertices_[indices_[i * 3]] * scale;
        const glm::vec3 v1 = vertices_[indices_[i * 3 + 1]] * scale;
        const glm::vec3 v2 = vertices_[indices_[i * 3 + 2]] * scale;
        box.take(v0, v1, v2);
        // Taken from the scaled corners, so it stays square to the triangle under uneven scales. A
        // mirroring scale turns it round, but crossings takes both faces and facingStart settles
        // the sign.
        const glm::vec3 normal = glm::cross(v1 - v0, v2 - v0);
        // A hair wider than the corners: Bullet's edge tolerance accepts points just outside.
        const glm::vec3 lo = glm::min(v0, glm::min(v1, v2)), hi = glm::max(v0, glm::max(v1, v2));
        // The constant gives flat triangles some thickness: one 10 wide in x and level in y is
        // padded by 0.1001 and 0.0001.
        const glm::vec3 pad = (hi - lo) * 0.01f + 1e-4f;
        const auto put = [&](TriangleLanes& t, std::size_t lane) {
            for (int k = 0; k < 3; ++k) {
                t.lo[k][lane] = lo[k] - pad[k];
                t.hi[k][lane] = hi[k] + pad[k];
                t.v0[k][lane] = v0[k];
                t.v1[k][lane] = v1[k];
                t.v2[k][lane] = v2[k];
                t.normal[k][lane] = normal[k];
            }
            t.dist[lane] = glm::dot(v0, normal);
            t.tolerance[lane] = glm::dot(normal, normal) * -0.0001f;
        };
        TriangleLanes& alone = rayTriangles_.emplace_back();
        for (std::size_t lane = 0; lane < kLanes; ++lane) put(alone, lane);
        if (i % kLanes == 0) {
            // Lanes past the last triangle have an empty box: no ray meets them.
            TriangleLanes& quad = rayQuads_.emplace_back();
            for (int k = 0; k < 3; ++k) {
                quad.lo[k] = Lanes{} + kInf;
                quad.hi[k] = Lanes{} - kInf;
            }
        }
        put(rayQuads_.back(), i % kLanes);
        if (i % kRun == 0) rayRuns_.push_back(Run{lo - pad, hi + pad, static_cast<std::uint32_t>(i), 0});
        Run& run = rayRuns_.back();
        run.lo = glm::min(run.lo, lo - pad);
        run.hi = glm::max(run.hi, hi + pad);
        ++run.count;
    }
    // Bullet keeps pointers to these arrays, and the shape keeps one to meshData_; nothing is
    // copied. The collider must therefore outlive the shape, and the arrays must not change while
    // it is in use.
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), triangles_.data(), 3 * sizeof(int),
                                                             static_cast<int>(vertices_.size()), scaled_.data(),
                                                             3 * sizeof(float));
    // Has to come before the shape's constructor, which takes a premade box if there is one and
    // otherwise searches the triangles itself.
    box.giveTo(*meshData_);
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

namespace {

// The collider's lane types (vector types of one shape are one type).
using Lanes = float __attribute__((vector_size(16)));
using Mask = std::int32_t __attribute__((vector_size(16)));

bool any(Mask m) { return (m[0] | m[1] | m[2] | m[3]) != 0; }

// glm's dot and cross, their terms in glm's order.
Lanes dot(const Lanes* a, const Lanes* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
Lanes crossDot(const Lanes* x, const Lanes* y, const Lanes* n) {
    const Lanes c[3] = {x[1] * y[2] - y[1] * x[2], x[2] * y[0] - y[2] * x[0], x[0] * y[1] - y[0] * x[1]};
    return dot(c, n);
}

} // namespace

// Works on all four lanes at once and masks out the misses, so d and da mean something only in
// lanes set in the result. The first early return leaves them unwritten, so a caller must test the
// mask before reading them.
[[gnu::always_inline]] inline MeshCollider::Mask MeshCollider::crossings(const TriangleLanes& tri, const RayLanes& ray, Lanes reach, Lanes& d, Lanes& da) {
    Mask keep = (ray.lo[0] <= tri.hi[0]) & (ray.hi[0] >= tri.lo[0]) & (ray.lo[1] <= tri.hi[1]) & (ray.hi[1] >= tri.lo[1]) &
                (ray.lo[2] <= tri.hi[2]) & (ray.hi[2] >= tri.lo[2]);
    if (!any(keep)) return keep;
    da = dot(tri.normal, ray.from) - tri.dist;
    const Lanes db = dot(tri.normal, ray.to) - tri.dist;
    // Both distances carry the normal's length as a factor, which cancels: da = 3 and db = -1 give
    // d = 0.75. Equal distances divide by zero, but their product is not negative, so the next
    // line drops the lane.
    d = da / (da - db);
    // A segment that starts or ends exactly on the plane is a miss. So is a triangle with a zero
    // normal, whose distances are both zero; this keeps facingStart from dividing by a zero
    // length.
    keep &= ~(da * db >= 0.0f) & (d < reach);
    if (!any(keep)) return keep;
    const Lanes s = 1.0f - d;
    const Lanes p[3] = {s * ray.from[0] + d * ray.to[0], s * ray.from[1] + d * ray.to[1], s * ray.from[2] + d * ray.to[2]};
    const Lanes v0p[3] = {tri.v0[0] - p[0], tri.v0[1] - p[1], tri.v0[2] - p[2]};
    const Lanes v1p[3] = {tri.v1[0] - p[0], tri.v1[1] - p[1], tri.v1[2] - p[2]};
    const Lanes v2p[3] = {tri.v2[0] - p[0], tri.v2[1] - p[1], tri.v2[2] - p[2]};
    // Each product is positive when the point is inside that edge. For corners (0,0), (1,0), (0,1)
    // the tolerance is -0.0001: a point 0.00005 below the first edge gives -0.00005 and passes,
    // one 0.0002 below gives -0.0002 and fails.
    return keep & ~(crossDot(v0p, v1p, tri.normal) < tri.tolerance) & ~(crossDot(v1p, v2p, tri.normal) < tri.tolerance) &
           ~(crossDot(v2p, v0p, tri.normal) < tri.tolerance);
}

namespace {

bool boxesMeet(const glm::vec3& lo, const glm::vec3& hi, const glm::vec3& otherLo, const glm::vec3& otherHi) {
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

// The unit normal of a lane's triangle, turned to face the ray's start.
glm::vec3 facingStart(const Lanes* normal, int lane, float side) {
    const glm::vec3 n(normal[0][lane], normal[1][lane], normal[2][lane]);
    const glm::vec3 unit = n / std::sqrt(glm::dot(n, n));
    return side <= 0.0f ? -unit : unit;
}

} // namespace

// fraction is both limit and result: it shrinks with each nearer hit, and later groups are tested
// against the shrunken value. On a miss, fraction and normal keep what the caller gave.
bool MeshCollider::raycastOne(const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) const {
    const glm::vec3 lo = glm::min(from, to), hi = glm::max(from, to);
    RayLanes ray;
    for (int k = 0; k < 3; ++k) {
        ray.lo[k] = Lanes{} + lo[k];
        ray.hi[k] = Lanes{} + hi[k];
        ray.from[k] = Lanes{} + from[k];
        ray.to[k] = Lanes{} + to[k];
    }
    const TriangleLanes* best = nullptr;
    int bestLane = 0;
    float bestSide = 0.0f;
    for (const Run& run : rayRuns_) {
        if (!boxesMeet(lo, hi, run.lo, run.hi)) continue;
        const TriangleLanes* quad = &rayQuads_[run.first / kLanes];
        for (const TriangleLanes* end = quad + (run.count + kLanes - 1) / kLanes; quad != end; ++quad) {
            Lanes d, da;
            const Mask keep = crossings(*quad, ray, Lanes{} + fraction, d, da);
            if (!any(keep)) continue;
            // In triangle order, a nearer one only replacing: the first of the nearest stays.
            for (int lane = 0; lane < kLanes; ++lane) {
                // crossings compared the whole group with the old fraction, so each lane is
                // compared again: with 0.6, 0.4 and 0.4 under a fraction of 1, lane 1 replaces
                // lane 0 and lane 2 loses the tie.
                if (!keep[lane] || !(d[lane] < fraction)) continue;
                fraction = d[lane];
                best = quad;
                bestLane = lane;
                bestSide = da[lane];
            }
        }
    }
    if (!best) return false;
    normal = facingStart(best->normal, bestLane, bestSide);
    return true;
}

// count must not exceed kRays; zero finds nothing. Each ray keeps its own reach, side and winning
// triangle in its lane, and fraction[r] and normal[r] are written only when bit r is set.
unsigned MeshCollider::raycastTriangles(const glm::vec3* from, const glm::vec3* to, int count, float* fraction,
                                        glm::vec3* normal) const {
    static_assert(kRays == kLanes, "one ray a lane");
    if (count == 1) return raycastOne(from[0], to[0], fraction[0], normal[0]) ? 1u : 0u;
    // Lanes past `count` have an empty box (no triangle's box meets it) and no reach.
    constexpr float kInf = std::numeric_limits<float>::infinity();
    RayLanes ray;
    Lanes reach = Lanes{} - kInf;
    glm::vec3 lo(kInf), hi(-kInf);
    for (int k = 0; k < 3; ++k) {
        ray.lo[k] = Lanes{} + kInf;
        ray.hi[k] = Lanes{} - kInf;
        ray.from[k] = ray.to[k] = Lanes{};
    }
    for (int r = 0; r < count; ++r) {
        const glm::vec3 a = glm::min(from[r], to[r]), b = glm::max(from[r], to[r]);
        for (int k = 0; k < 3; ++k) {
            ray.lo[k][r] = a[k];
            ray.hi[k][r] = b[k];
            ray.from[k][r] = from[r][k];
            ray.to[k][r] = to[r][k];
        }
        reach[r] = fraction[r];
        lo = glm::min(lo, a);
        hi = glm::max(hi, b);
    }
    auto pick = [](Mask m, Lanes a, Lanes b) { return std::bit_cast<Lanes>((std::bit_cast<Mask>(a) & m) | (std::bit_cast<Mask>(b) & ~m)); };
    Mask best = Mask{} - 1;
    Lanes side = Lanes{};
    for (const Run& run : rayRuns_) {
        if (!boxesMeet(lo, hi, run.lo, run.hi)) continue;
        for (std::uint32_t i = run.first; i < run.first + run.count; ++i) {
            Lanes d, da;
            const Mask keep = crossings(rayTriangles_[i], ray, reach, d, da);
            if (!any(keep)) continue;
            // Triangles in order, a nearer one only replacing: the first of the nearest stays.
            reach = pick(keep, d, reach);
            side = pick(keep, da, side);
            // A set mask lane is all ones and passes i whole: at i = 5, a hit in lane 0 alone
            // turns (-1, 2, ...) into (5, 2, ...). A lane still at -1 after the walk has met no
            // triangle.
            best = (keep & static_cast<std::int32_t>(i)) | (~keep & best);
        }
    }
    unsigned found = 0;
    for (int r = 0; r < count; ++r) {
        if (best[r] < 0) continue;
        // Lane 0 serves every ray, because these entries hold one triangle in all four lanes.
        normal[r] = facingStart(rayTriangles_[static_cast<std::size_t>(best[r])].normal, 0, side[r]);
        fraction[r] = reach[r];
        found |= 1u << r;
    }
    return found;
}

} // namespace engine
