/*
 * Turns a mesh and its materials into one draw item per sub-mesh, all sharing the object's matrix
 * and one distance. The items carry raw pointers, so mesh and materials must outlive their use.
 */
#include "engine/render/mesh_renderer.hpp"

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    if (material) materials_.push_back(std::move(material));
}

Bounds MeshRenderer::worldBounds() const {
    // Without a mesh the box shrinks to a point at the object's position.
    if (!mesh_) return {transform().position(), glm::vec3(0.0f)};
    return mesh_->bounds().transformed(transform().localToWorldMatrix());
}

void MeshRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh_ || materials_.empty()) return;
    const glm::mat4 model = transform().localToWorldMatrix();
    const float distance = glm::length(glm::vec3(model[3]) - view.position);
    const std::size_t subs = mesh_->subMeshCount();
    for (std::size_t i = 0; i < subs; ++i) {
        // With 3 sub-meshes and 2 materials the picks are 0, 1, 1. A null entry skips just its
        // sub-mesh.
        const Material* m = materials_[std::min(i, materials_.size() - 1)].get();
        if (!m) continue;
        DrawItem item;
        item.draw.mesh = mesh_.get();
        item.draw.subMesh = static_cast<std::uint32_t>(i);
        item.draw.material = m;
        item.draw.model = model;
        item.draw.kind = DrawKind::Mesh;
        item.draw.object = gameObject().name();
        item.distance = distance;
        out.push_back(item);
    }
}

} // namespace engine
