/*
 * Draws a flat dark dot as one alpha-blended, unlit draw item per collect() call. The constructor
 * makes the plane and its material, and the public size, height and opacity are read afresh on
 * each call. worldBounds() and collect() build the same model matrix separately, so a change to
 * one has to be made in the other, or the reported box no longer encloses what is drawn.
 */
#include "engine/render/blob_shadow.hpp"

#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/primitives.hpp"

namespace engine {

BlobShadow::BlobShadow() : mesh_(primitives::plane({1.0f, 1.0f}, 1)) {
    mesh_->setName("BlobShadow");
    auto m = Material::create("Default-BlobShadow", ShaderKind::Unlit);
    m->setBlendMode(BlendMode::Alpha);
    m->setMainTexture(Texture::softDot());
    m->setColor({0.0f, 0.0f, 0.0f, 1.0f});
    // On the ground before anything see-through stands over it.
    m->setRenderQueue(-100);
    materials_.push_back(std::move(m));
}

Bounds BlobShadow::worldBounds() const {
    // Read right to left: the plane is sized, then lifted, then carried by the object, so the
    // object's own scale and tilt also act on the height.
    const glm::mat4 model = glm::scale(glm::translate(transform().localToWorldMatrix(), {0.0f, height, 0.0f}),
                                       {size.x, 1.0f, size.y});
    return mesh_->bounds().transformed(model);
}

void BlobShadow::collect(const RenderView& view, std::vector<DrawItem>& out) {
    if (materials_.empty() || !materials_.front()) return;
    // The opacity rides on the vertex colours so the shared material stays untouched.
    const glm::vec4 shade(1.0f, 1.0f, 1.0f, std::clamp(opacity, 0.0f, 1.0f));
    // The size test comes first so that front() is not reached while the colours are still
    // unfilled. The mesh is marked modified only when the shade really changed.
    if (mesh_->colors.size() != mesh_->positions.size() || mesh_->colors.front() != shade) {
        mesh_->colors.assign(mesh_->positions.size(), shade);
        mesh_->markModified();
    }
    DrawItem item;
    item.draw.mesh = mesh_.get();
    item.draw.material = materials_.front().get();
    item.draw.model = glm::scale(glm::translate(transform().localToWorldMatrix(), {0.0f, height, 0.0f}), {size.x, 1.0f, size.y});
    item.draw.kind = DrawKind::Shadow;
    item.draw.object = gameObject().name();
    // Column 3 of the model matrix is its translation, so this measures from the patch's centre.
    item.distance = glm::length(glm::vec3(item.draw.model[3]) - view.position);
    out.push_back(item);
}

} // namespace engine
