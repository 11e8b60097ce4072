// The grid at the release: no car's avoidance rays meet a grid neighbour in a way that steers it,
// so none is nudged across the road into a barrier before the race has begun.
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "race/track/map.hpp"
#include "race/drivers/obstacle_info.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_data.hpp"
#include "scenes/track_info.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// Where a ray on the ground plane first meets a car's footprint (1.9 m by 4.4 m and a margin),
// or infinity.
float hitDistance(const glm::vec2& origin, const glm::vec2& dir, const glm::vec2& centre, const glm::vec2& forward) {
    const glm::vec2 right(forward.y, -forward.x);
    const glm::vec2 rel = origin - centre;
    const float o[2] = {glm::dot(rel, right), glm::dot(rel, forward)}, d[2] = {glm::dot(dir, right), glm::dot(dir, forward)};
    const float half[2] = {1.1f, 2.4f};
    float near = 0.0f, far = std::numeric_limits<float>::infinity();
    for (int a = 0; a < 2; ++a) {
        if (std::abs(d[a]) < 1e-6f) {
            if (std::abs(o[a]) > half[a]) return std::numeric_limits<float>::infinity();
            continue;
        }
        float t0 = (-half[a] - o[a]) / d[a], t1 = (half[a] - o[a]) / d[a];
        if (t0 > t1) std::swap(t0, t1);
        near = std::max(near, t0);
        far = std::min(far, t1);
    }
    return near <= far ? near : std::numeric_limits<float>::infinity();
}

glm::vec2 flat(const glm::vec3& v) { return {v.x, v.z}; }

} // namespace

TEST_P(TrackTest, NoGridNeighbourSteersACarAtTheRelease) {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    const TrackBuilder::Built built = TrackBuilder::build(*data);
    const auto& grid = built.map->spawnPointsList;
    ASSERT_EQ(grid.size(), static_cast<std::size_t>(Map::NUMBER_SPAWN_POINTS));
    // The rays reach 20 m at rest and as far as the car goes in a second once it is away.
    for (const float reach : {20.0f, 40.0f}) {
        for (std::size_t i = 0; i < grid.size(); ++i) {
            const glm::vec2 at = flat(grid[i]->position()), forward = glm::normalize(flat(grid[i]->forward()));
            const glm::vec2 right(forward.y, -forward.x);
            const struct {
                glm::vec2 dir;
                ObstacleInfo::ObstacleAvoidance slot;
            } rays[] = {{forward, ObstacleInfo::STRAIGHT}, {forward + right * 0.5f, ObstacleInfo::RIGHT}, {forward - right * 0.5f, ObstacleInfo::LEFT}};
            ObstacleInfo info;
            for (const auto& ray : rays) {
                const glm::vec2 dir = glm::normalize(ray.dir);
                float nearest = std::numeric_limits<float>::infinity();
                for (std::size_t j = 0; j < grid.size(); ++j)
                    if (j != i) nearest = std::min(nearest, hitDistance(at, dir, flat(grid[j]->position()), glm::normalize(flat(grid[j]->forward()))));
                const bool hit = nearest <= reach;
                info.calculateAvoidancePriority(hit ? ObstacleInfo::ENEMY_CAR_LAYER : 0, hit ? nearest : 0.0f, ray.slot);
            }
            EXPECT_EQ(info.getAvoidanceDirection(), ObstacleInfo::STRAIGHT)
                << GetParam() << ": spawn point " << i << " is nudged by its neighbours (rays of " << reach << " m)";
        }
    }
    // And every car stands on the road itself, inside its kerbs.
    for (std::size_t i = 0; i < grid.size(); ++i) {
        float s = 0.0f, across = 0.0f;
        built.info->geometry.project(grid[i]->position(), s, across);
        EXPECT_LE(std::abs(across) + 0.95f, data->width * 0.5f) << GetParam() << ": spawn point " << i;
    }
}
