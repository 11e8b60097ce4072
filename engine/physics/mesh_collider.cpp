#include "engine/physics/mesh_collider.hpp"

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
    meshData_ = std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(triangles), triangles_.data(), 3 * sizeof(int),
                                                             static_cast<int>(vertices_.size()), scaled_.data(),
                                                             3 * sizeof(float));
    return std::make_unique<btBvhTriangleMeshShape>(meshData_.get(), true);
}

} // namespace engine
