#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "engine/render/bounds.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

class LODGroup;

// What a renderer sees of the camera it is drawn for.
struct RenderView {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec4 planes[6]{}; // frustum, inward normals
    bool sees(const Bounds& worldBounds) const;
};

struct DrawItem {
    MeshDraw draw;
    float distance = 0.0f;
};

// Base of everything that draws in 3D: mesh renderers, particle systems, trails, blob shadows,
// 3D text. Switched off by setEnabled(false) like any component; registered for the render pass
// for as long as it exists.
class RenderComponent : public Component {
public:
    RenderComponent();
    ~RenderComponent() override;

    // World-space box around what is drawn (culling, framing a target).
    virtual Bounds worldBounds() const = 0;
    // Adds this frame's draws for one camera; the view has already been tested against bounds.
    virtual void collect(const RenderView& view, std::vector<DrawItem>& out) = 0;
    // Renderers whose bounds cannot be known ahead (e.g. empty) skip the frustum test.
    virtual bool alwaysVisible() const { return false; }

    const std::shared_ptr<Material>& sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void setSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { materials_ = std::move(materials); }

    // Level-of-detail membership, kept by LODGroup.
    LODGroup* lodGroup() const { return lodGroup_.get(); }
    std::uint32_t lodMask() const { return lodMask_; }

    static const std::vector<RenderComponent*>& all();

protected:
    // Hands out a mesh rebuilt in world space this frame (particles, trails), drawn with the first
    // material and sorted by its distance from the camera.
    void pushWorldMesh(Mesh& mesh, DrawKind kind, const RenderView& view, std::vector<DrawItem>& out);

    std::vector<std::shared_ptr<Material>> materials_;

private:
    friend class LODGroup;
    Ref<LODGroup> lodGroup_;
    std::uint32_t lodMask_ = 0;
    std::size_t registryIndex_ = 0;
};

} // namespace engine
