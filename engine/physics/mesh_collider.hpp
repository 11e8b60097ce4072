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

    // The nearest crossing of the segment from..to (the built shape's frame) with a triangle
    // nearer than `fraction`, as Bullet's triangle ray test finds it: both faces count and the
    // normal faces the ray's start. False if none (or the shape is not a built triangle mesh).
    bool raycastTriangles(const glm::vec3& from, const glm::vec3& to, float& fraction, glm::vec3& normal) const;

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
    // Short rays (wheels) test boxes of runs of triangles, then the triangles' own boxes: far
    // cheaper than a walk of Bullet's tree for the few dozen triangles of a track piece.
    struct Triangle {
        glm::vec3 v0, v1, v2, normal; // normal: (v1 - v0) x (v2 - v0), not normalised
        float dist;                   // normal . v0
        glm::vec3 lo, hi;
    };
    struct Run {
        glm::vec3 lo, hi;
        std::uint32_t first, count;
    };
    mutable std::vector<Triangle> rayTriangles_;
    mutable std::vector<Run> rayRuns_;
};

} // namespace engine
