/*
 * Drives a simulated car round each track to show that the road can be driven, running the engine
 * frame by frame at 1/30 s. The test builds the track, puts a car on the first spawn point and
 * lets it settle, then steers it from waypoint to waypoint for a lap and brakes it to a stop. On
 * the way it keeps the largest distance from the road's centre line and the lowest height over it,
 * and judges both after the loop.
 */
#include <cmath>

#include "data/game_data.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/map.hpp"
#include "race/path.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_info.hpp"
#include "track_fixture.hpp"

using namespace vantorel;

namespace {

// A test-only driver: steers for the next main-path waypoint, holds a speed the bend ahead allows.
struct TestCar {
    engine::GameObject* root = nullptr;
    engine::Rigidbody* body = nullptr;
    std::vector<engine::WheelCollider*> wheels; // front left, front right, rear left, rear right

    explicit TestCar(engine::Transform& spawn) {
        root = CarTemplates::build(GameData::AUDI_R8, spawn.position(), spawn.rotation());
        body = root->getComponent<engine::Rigidbody>();
        auto* rig = root->getComponent<CarRig>();
        // Front wheels go in first, then rear: drive() relies on indices 0 and 1 to steer and 2
        // and 3 to take the motor torque.
        std::vector<engine::Transform*> all = rig->frontWheels;
        all.insert(all.end(), rig->rearWheels.begin(), rig->rearWheels.end());
        for (engine::Transform* t : all) {
            auto* go = engine::GameObject::create(t->gameObject().name() + " Collider");
            go->setLayer(root->layer());
            go->transform().setParent(&root->transform(), false);
            go->transform().setLocalPosition(t->localPosition());
            auto* w = go->addComponent<engine::WheelCollider>();
            w->setRadius(rig->wheelRadius);
            w->setSuspensionDistance(0.2f);
            w->setMass(100.0f);
            w->setSuspensionSpring({40000.0f, 5000.0f, 0.5f});
            wheels.push_back(w);
        }
    }
    float speed() const { return glm::length(body->velocity()); }
    void drive(float steerDegrees, float motor, float brake) {
        for (int i = 0; i < 2; ++i) wheels[i]->setSteerAngle(steerDegrees);
        for (int i = 2; i < 4; ++i) wheels[i]->setMotorTorque(motor);
        for (auto* w : wheels) w->setBrakeTorque(brake);
    }
};

void frames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::runFrame(1.0f / 30.0f);
}

} // namespace

class TrackDriveTest : public TrackTest {};

TEST_P(TrackDriveTest, ACarSettlesRollsDrivesALapAndStops) {
    std::string error;
    auto data = TrackData::load(TrackData::fileFor(GetParam()), error);
    ASSERT_TRUE(data) << error;
    const TrackBuilder::Built built = TrackBuilder::build(*data);
    const TrackGeometry& road = built.info->geometry;
    const Path& path = *built.map->path[0];
    TestCar car(*built.map->spawnPointsList[0]);

    // Settles on the road.
    frames(60);
    for (auto* w : car.wheels) {
        engine::WheelHit hit;
        ASSERT_TRUE(w->getGroundHit(hit)) << w->gameObject().name();
        EXPECT_EQ(hit.collider->gameObject().name(), "Road");
    }
    EXPECT_LT(car.speed(), 0.3f);

    // One lap: from the grid through waypoint 0 and all the way round to it again.
    const int n = static_cast<int>(path.waypointList.size());
    // Waypoint 0 is counted twice, at the start and at the end, so a full lap of n waypoints makes
    // reached n + 1.
    int next = 0, reached = 0;
    const float limit = data->width * 0.5f + 1.2f; // kerbs included
    float worstAcross = 0.0f, lowest = 1e9f;
    int frame = 0;
    // Allows the time of a 9 m/s average: a 900 m road gives 100 s, or 3000 frames. A stuck car
    // leaves the loop this way.
    const int maxFrames = static_cast<int>(road.length() / 9.0f * 30.0f);
    for (; frame < maxFrames && reached <= n; ++frame) {
        const glm::vec3 p = car.root->transform().position();
        if (path.isReachWaypoint(p, next)) {
            next = path.getNextWaypoint(next);
            ++reached;
        }
        const glm::vec3 target = path.waypointList[next].waypointPos;
        const glm::vec3 fwd = car.root->transform().forward();
        // Heights are set to 0 so that slopes do not disturb the heading; the sign of the angle
        // gives the side to steer to.
        const float angle = engine::Vec3::signedAngle(glm::vec3(fwd.x, 0, fwd.z), glm::vec3(target.x - p.x, 0, target.z - p.z), {0, 1, 0});
        float s, across;
        road.project(p, s, across);
        worstAcross = std::max(worstAcross, std::fabs(across));
        lowest = std::min(lowest, p.y - road.at(s).centre.y);
        // Looks 25 m past the car, so that it can slow down before it is in the bend.
        const float bend = std::fabs(road.radiusAt(s + 25.0f, 20.0f));
        // Cornering speed from v * v = 0.6 * g * r: a radius of 50 m gives about 17.2 m/s, and the
        // cap of 24 m/s takes over from about 98 m.
        const float wanted = std::min(24.0f, std::sqrt(0.6f * 9.81f * bend));
        const float v = car.speed();
        // Between wanted and wanted + 3 the car coasts, which keeps it from flipping between motor
        // and brake.
        car.drive(std::clamp(angle, -25.0f, 25.0f), v < wanted ? 2500.0f : 0.0f, v > wanted + 3.0f ? 2500.0f : 0.0f);
        frames(1);
    }
    EXPECT_GT(reached, n) << GetParam() << ": stuck after waypoint " << next << " of " << n << " in " << frame << " frames";
    EXPECT_LE(worstAcross, limit) << "left the road";
    EXPECT_GT(lowest, 0.0f) << "fell through the road";

    // And stops.
    car.drive(0.0f, 0.0f, 4000.0f);
    // 200 frames give the brakes about 6.7 s.
    frames(200);
    EXPECT_LT(car.speed(), 0.3f);
}

INSTANTIATE_TEST_SUITE_P(AllMaps, TrackDriveTest, ::testing::ValuesIn(kAllMaps));
