/*
 * Turns an object's mesh and materials into draw items, one per sub-mesh, building a deferred mesh
 * on first access through mesh(), which both culling and collecting go through.
 */
#include "engine/render/mesh_renderer.hpp"

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material) : mesh_(std::move(mesh)) {
    // A null material leaves the list empty, and collect then adds nothing.
    if (material) materials_.push_back(std::move(material));
}

MeshRenderer::MeshRenderer(std::string meshName, MeshFill fill, std::shared_ptr<Material> material)
    : mesh_(Mesh::create(std::move(meshName))), fill_(std::move(fill)) {
    if (material) materials_.push_back(std::move(material));
}

const std::shared_ptr<Mesh>& MeshRenderer::mesh() const {
    if (fill_) {
        const MeshFill fill = std::move(fill_);
        // Cleared before the call, so a fill that asks for mesh() again does not run twice.
        fill_ = nullptr;
        fill(*mesh_);
    }
    return mesh_;
}

Bounds MeshRenderer::worldBounds() const {
    const std::shared_ptr<Mesh>& m = mesh();
    if (!m) return {transform().position(), glm::vec3(0.0f)};
    return m->bounds().transformed(transform().localToWorldMatrix());
}

void MeshRenderer::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (!mesh() || materials_.empty()) return;
    const glm::mat4 model = transform().localToWorldMatrix();
    // Measured to the object's origin, not its bounds, so all sub-meshes sort alike.
    const float distance = glm::length(glm::vec3(model[3]) - view.position);
    const std::size_t subs = mesh_->subMeshCount();
    for (std::size_t i = 0; i < subs; ++i) {
        // With three sub-meshes and two materials, the indices run 0, 1, 1; the empty check above
        // keeps size() - 1 from wrapping.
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
