/*
 * Keeps the link between a group and its renderers, and picks a level from apparent size. setLODs
 * writes the group and a bit mask of levels into each renderer; detachAll undoes that before a new
 * set or on destruction. A group enters the shared list at its first setLODs and leaves it in its
 * destructor.
 */
#include "engine/render/lod_group.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/camera.hpp"

namespace engine {

namespace {
std::vector<LODGroup*>& groups() {
    static std::vector<LODGroup*> g;
    return g;
}
} // namespace

const std::vector<LODGroup*>& LODGroup::all() { return groups(); }

void LODGroup::registerSelf() {
    if (!registered_) groups().push_back(this);
    registered_ = true;
}

LODGroup::~LODGroup() {
    detachAll();
    std::erase(groups(), this);
}

void LODGroup::detachAll() {
    for (Level& l : levels_)
        for (auto& r : l.renderers)
            if (RenderComponent* rc = r.get(); rc && rc->lodGroup_.get() == this) {
                // Only renderers still pointing here are reset; one since claimed by another group
                // keeps that group's mask.
                rc->lodGroup_.reset();
                rc->lodMask_ = 0;
            }
    levels_.clear();
}

void LODGroup::setLODs(std::vector<LOD> lods) {
    registerSelf();
    detachAll();
    // Each level takes one bit of a 32-bit mask, so further levels are dropped.
    const int count = std::min<int>(static_cast<int>(lods.size()), 32);
    for (int i = 0; i < count; ++i) {
        Level level{lods[i].screenRelativeTransitionHeight, {}};
        for (RenderComponent* r : lods[i].renderers) {
            if (!r) continue;
            // Bits left from another group would name the wrong levels. Within this group they
            // accumulate: a renderer in levels 0 and 2 ends with mask 5.
            if (r->lodGroup_.get() != this) r->lodMask_ = 0;
            r->lodGroup_ = Ref<LODGroup>(this);
            r->lodMask_ |= 1u << i;
            level.renderers.emplace_back(r);
        }
        levels_.push_back(std::move(level));
    }
}

int LODGroup::selectLevel(const Camera& camera) const {
    if (levels_.empty()) return -1;
    if (forced_ >= 0) return std::min(forced_, static_cast<int>(levels_.size()) - 1);
    // Size of the group: the largest side of the box around its most detailed level.
    Bounds box;
    bool any = false;
    for (const Level& l : levels_) {
        for (const auto& r : l.renderers)
            if (const RenderComponent* rc = r.get()) {
                const Bounds b = rc->worldBounds();
                if (!any) box = b;
                else box.encapsulate(b);
                any = true;
            }
        if (any) break;
    }
    if (!any) return 0;
    const glm::vec3 s = box.size();
    const float size = std::max({s.x, s.y, s.z});
    const float distance = glm::length(box.center - camera.transform().position());
    const float halfFov = glm::radians(std::clamp(camera.fieldOfView(), 0.01f, 179.0f)) * 0.5f;
    // Share of the view height the group fills: size 2 at distance 10 with a 90 degree field gives
    // 2 / (2 * 10 * 1) = 0.1. With thresholds 0.5 and 0.05 that selects level 1. At almost zero
    // distance a huge value stands in for the division.
    const float relative = distance > 1e-4f ? size / (2.0f * distance * std::tan(halfFov)) : 1e9f;
    for (std::size_t i = 0; i < levels_.size(); ++i)
        if (relative >= levels_[i].threshold) return static_cast<int>(i);
    return -1;
}

} // namespace engine
