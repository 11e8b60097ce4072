/*
 * Answers box queries from grid entries gathered for a larger box, which are gathered again only
 * once a query leaves that box or the grid's build stamp changes.
 */
#include "engine/physics/ray_scenery_cache.hpp"

#include <glm/common.hpp>

#include "engine/physics/bullet_parts.hpp"
#include "engine/physics/static_grid.hpp"

namespace engine {

void RaySceneryCache::query(const StaticGrid& grid, const glm::vec3& lo, const glm::vec3& hi,
                            std::vector<const btCollisionObject*>& out) {
    const bool inside = lo.x >= lo_.x && lo.y >= lo_.y && lo.z >= lo_.z && hi.x <= hi_.x && hi.y <= hi_.y && hi.z <= hi_.z;
    // A grid built again (scenery came, went or moved) has other entries: look again.
    if (!inside || grid.buildStamp() != gridBuild_) {
        const glm::vec3 margin(kSideMargin, kHeightMargin, kSideMargin);
        glm::vec3 ahead = glm::clamp(lo - filledAt_, -margin, margin);
        ahead.y = 0.0f;
        // With x up 5 since the last fill, ahead.x is held to 3, so the box reaches 6 past hi.x
        // and 3 below lo.x.
        lo_ = glm::min(lo, lo + ahead) - margin;
        hi_ = glm::max(hi, hi + ahead) + margin;
        filledAt_ = lo;
        gridBuild_ = grid.buildStamp();
        grid.queryIndices(toBt(lo_), toBt(hi_), entries_);
    }
    grid.queryAmong(entries_, toBt(lo), toBt(hi), out);
}

} // namespace engine
