#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/render/mesh.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

// A soft dark patch under an object, lying in the object's own ground plane (its local x-z
// plane at `height`), so that it follows the object's tilt on slopes and ramps.
class BlobShadow : public RenderComponent {
public:
    BlobShadow();

    glm::vec2 size{2.0f, 4.0f}; // along the object's x and z
    float height = 0.02f;       // above the object's origin
    float opacity = 0.6f;

    Bounds worldBounds() const override;
    void collect(const RenderView& view, std::vector<DrawItem>& out) override;

private:
    std::shared_ptr<Mesh> mesh_;
};

} // namespace engine
