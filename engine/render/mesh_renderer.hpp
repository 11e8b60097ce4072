#pragma once

#include <memory>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

// Draws a mesh at its object's pose, sub-mesh i with material i (the last material repeats).
class MeshRenderer : public RenderComponent {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    void setMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds worldBounds() const override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
