#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/collider.hpp"

class btTriangleIndexVertexArray;

namespace engine {

// Triangles in the object's local space. Convex: the hull of the vertices, usable on a body.
// Not convex: a static triangle mesh (road, barriers, terrain); on a body it is left out.
class MeshCollider : public Collider {
public:
    MeshCollider();
    ~MeshCollider() override;

    void setMesh(std::vector<glm::vec3> vertices, std::vector<std::uint32_t> indices);
    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    bool convex() const { return convex_; }
    void setConvex(bool convex);

    // For each of up to kRays segments from[i]..to[i] (the built shape's frame, a body's wheels
    // at once), the nearest crossing with a triangle nearer than fraction[i], as Bullet's
    // triangle ray test finds it: both faces count and normal[i] faces the ray's start. The bits
    // of the segments that found one (none if the shape is not a built triangle mesh).
    static constexpr int kRays = 4;
    unsigned raycastTriangles(const glm::vec3* from, const glm::vec3* to, int count, float* fraction, glm::vec3* normal) const;

protected:
    std::unique_ptr<btCollisionShape> makeShape(const glm::vec3& scale) const override;

private:
    std::vector<glm::vec3> vertices_;
    std::vector<std::uint32_t> indices_;
    bool convex_ = false;
    // Scaled copies the triangle shape reads from.
    mutable std::vector<float> scaled_;
    mutable std::vector<int> triangles_;
    mutable std::unique_ptr<btTriangleIndexVertexArray> meshData_;
    // Short rays (wheels, drivers' look-ahead) test boxes of runs of triangles, then the run's
    // triangles lane by lane in Bullet's own scalar steps: far cheaper than a walk of Bullet's
    // tree for the few dozen triangles of a track piece. Several rays go one a lane against each
    // triangle in all four lanes; one ray goes against four triangles at a time.
    using Lanes = float __attribute__((vector_size(16)));
    using Mask = std::int32_t __attribute__((vector_size(16)));
    static constexpr int kLanes = 4;
    struct TriangleLanes {
        Lanes lo[3], hi[3];                  // a hair wider than the corners
        Lanes v0[3], v1[3], v2[3], normal[3]; // normal: (v1 - v0) x (v2 - v0), not normalised
        Lanes dist;                          // normal . v0
        Lanes tolerance;                     // Bullet's edge tolerance, normal . normal * -0.0001
    };
    struct Run {
        glm::vec3 lo, hi;
        std::uint32_t first, count; // triangles; a run starts on a group of four
    };
    struct RayLanes {
        Lanes lo[3], hi[3]; // the segment's box
        Lanes from[3], to[3];
    };
    // Bullet's triangle ray steps, lane by lane: the lanes whose ray crosses their triangle
    // nearer than reach, at fraction d, the start da from the plane (its sign the side).
    static Mask crossings(const TriangleLanes& tri, const RayLanes& ray, Lanes reach, Lanes& d, Lanes& da);
    bool raycastOne(const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) const;
    mutable std::vector<TriangleLanes> rayTriangles_; // each triangle in all four lanes
    mutable std::vector<TriangleLanes> rayQuads_;     // four triangles, one a lane
    mutable std::vector<Run> rayRuns_;
};

} // namespace engine
