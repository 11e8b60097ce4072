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
};

} // namespace engine
