#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

class btCollisionObject;

namespace engine {

class StaticGrid;

// The scenery around one caller's short rays, kept from one query to the next: a caller whose
// rays move on a little each step (a traffic vehicle's ray to the road, a body's wheels) looks
// the scenery's grid up once every few metres instead of every step. Queries through it answer
// exactly as they would without it: the kept scenery is all the grid had that meets a box
// holding the ray's, taken again when the ray leaves that box or the grid is built again.
class RaySceneryCache {
public:
    // How far past a ray's box the kept scenery reaches, sideways and up or down; it reaches
    // as far again ahead, the way the rays went since it was filled.
    static constexpr float kSideMargin = 3.0f;
    static constexpr float kHeightMargin = 2.0f;

    // What grid.query gives for lo..hi (internal to engine/physics).
    void query(const StaticGrid& grid, const glm::vec3& lo, const glm::vec3& hi, std::vector<const btCollisionObject*>& out);

private:
    glm::vec3 lo_{0.0f}, hi_{0.0f};
    glm::vec3 filledAt_{0.0f}; // the ray's box's low corner when filled
    std::uint64_t gridBuild_ = 0; // no grid's: the first query fills it
    std::vector<std::uint32_t> entries_;
};

} // namespace engine
