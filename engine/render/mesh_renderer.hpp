#pragma once

#include <functional>
#include <memory>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

// Draws a mesh at its object's pose, sub-mesh i with material i (the last material repeats).
class MeshRenderer : public RenderComponent {
public:
    // Fills an empty mesh with what is to be drawn.
    using MeshFill = std::function<void(Mesh&)>;

    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material);
    // The mesh is filled the first time it is looked at (drawn, culled or asked for): a run that
    // never draws never builds it. The mesh itself is made now, so its place in the draw order
    // is the same as if it had been filled now.
    MeshRenderer(std::string meshName, MeshFill fill, std::shared_ptr<Material> material);

    const std::shared_ptr<Mesh>& mesh() const;
    void setMesh(std::shared_ptr<Mesh> mesh) {
        mesh_ = std::move(mesh);
        fill_ = nullptr;
    }

    Bounds worldBounds() const override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    mutable std::shared_ptr<Mesh> mesh_;
    mutable MeshFill fill_;
};

} // namespace engine
