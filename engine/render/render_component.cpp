/*
 * Keeps a list of all living render components, tests bounds against a view's planes and queues
 * draws for meshes built in world space. Components add and remove themselves as they are built
 * and destroyed.
 */
#include "engine/render/render_component.hpp"

#include <glm/geometric.hpp>

namespace engine {

namespace {
std::vector<RenderComponent*>& registry() {
    static std::vector<RenderComponent*> r;
    return r;
}
} // namespace

bool RenderView::sees(const Bounds& b) const {
    for (const glm::vec4& p : planes) {
        const glm::vec3 n(p);
        // The box's reach along the plane normal. The box is rejected only when even its farthest
        // corner is behind a plane.
        const float r = b.extents.x * std::fabs(n.x) + b.extents.y * std::fabs(n.y) + b.extents.z * std::fabs(n.z);
        if (glm::dot(n, b.center) + p.w + r < 0.0f) return false;
    }
    return true;
}

RenderComponent::RenderComponent() {
    registryIndex_ = registry().size();
    registry().push_back(this);
}

RenderComponent::~RenderComponent() {
    auto& r = registry();
    // Swap-remove: the last renderer takes this one's slot.
    if (registryIndex_ < r.size() && r[registryIndex_] == this) {
        r[registryIndex_] = r.back();
        // The moved component must learn its new slot, or its own removal would fail the check
        // above.
        r[registryIndex_]->registryIndex_ = registryIndex_;
        r.pop_back();
    }
}

const std::vector<RenderComponent*>& RenderComponent::all() { return registry(); }

const std::shared_ptr<Material>& RenderComponent::sharedMaterial() const {
    // Gives the returned reference something lasting to refer to when there are no materials.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void RenderComponent::setSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) materials_.push_back(std::move(material));
    else materials_.front() = std::move(material);
}

void RenderComponent::pushWorldMesh(Mesh& mesh, DrawKind kind, const RenderView& view, std::vector<DrawItem>& out) {
    mesh.markModified();
    DrawItem item;
    item.draw.mesh = &mesh;
    // Callers must make sure a first material exists.
    item.draw.material = materials_.front().get();
    item.draw.kind = kind;
    item.draw.object = gameObject().name();
    item.distance = glm::length(mesh.bounds().center - view.position);
    out.push_back(item);
}

} // namespace engine
