/*
 * Lets the traffic of each built track drive for thirty seconds of simulated time and checks that
 * it makes progress, keeps its height and stays upright. The track is built once, then every frame
 * updates a waypoint count per vehicle and two worst values shared by all vehicles. Progress is
 * judged at the end against what each vehicle's own speed and loop length allow.
 */
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/game_object.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/drivers/vehicle_controller.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

// A separate suite, so it needs its own instantiation over the maps below.
class TrackObjectsSceneTest : public TrackTest {};

// On the built roads, with gravity and the road's colliders, every traffic vehicle keeps to its
// own loop, upright, lap after lap.
TEST_P(TrackObjectsSceneTest, TrafficDrivesItsLoopUprightOnTheRoad) {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    const TrackBuilder::Built built = TrackBuilder::build(*data);
    std::vector<VehicleController*> traffic;
    for (engine::GameObject* v : built.info->traffic) traffic.push_back(v->getComponent<VehicleController>());
    // Without vehicles the loops would check nothing and pass, so the map is reported as skipped
    // instead.
    if (traffic.empty()) GTEST_SKIP() << "no traffic on " << GetParam();
    // Starting from -1 makes the first frame count the waypoint a vehicle begins with.
    std::vector<int> passed(traffic.size(), 0), last(traffic.size(), -1);
    float worstOff = 0.0f, worstTilt = 0.0f;
    // 1500 steps of 0.02 s make the 30 s used in the estimate below.
    for (int frame = 0; frame < 1500; ++frame) {
        engine::Engine::runFrame(0.02f);
        for (std::size_t i = 0; i < traffic.size(); ++i) {
            const VehicleController& v = *traffic[i];
            // Counts changes of target, not index values, so the jump from the last waypoint back
            // to 0 counts like any other.
            if (v.currentWaypoint != last[i]) ++passed[i], last[i] = v.currentWaypoint;
            const glm::vec3 p = v.transform().position();
            const glm::vec3 target = v.path->waypointList[static_cast<std::size_t>(v.currentWaypoint)].waypointPos;
            worstOff = std::max(worstOff, std::fabs(p.y - target.y));
            // Rounding can push up().y slightly above 1, where acos gives NaN; the cap prevents
            // that. A value of 0.94 is a tilt of about 20 degrees.
            worstTilt = std::max(worstTilt, glm::degrees(std::acos(std::min(1.0f, v.transform().up().y))));
        }
    }
    for (std::size_t i = 0; i < traffic.size(); ++i) {
        // 30 s at its speed passes this many waypoints of its loop, give or take the corners.
        const float length = traffic[i]->path->getPathLength();
        const int n = static_cast<int>(traffic[i]->path->waypointList.size());
        // Distance driven over the mean gap between waypoints. At speed 10 on a loop of 600 with
        // 30 waypoints, 300 / 20 gives 15, and the check asks for 15 * 3 / 4 = 11 in whole
        // numbers.
        const int expected = static_cast<int>(traffic[i]->speed * 30.0f / (length / n));
        EXPECT_GE(passed[i], expected * 3 / 4) << GetParam() << " vehicle " << i;
    }
    EXPECT_LT(worstOff, 1.5f) << "a vehicle left its loop's height";
    EXPECT_LT(worstTilt, 20.0f) << "a vehicle tipped over on its own";
}

INSTANTIATE_TEST_SUITE_P(AllMaps, TrackObjectsSceneTest, ::testing::ValuesIn(kAllMaps));
