// One physics step of a race: seven cars on four ray-cast wheels each, driving on a whole track
// (road, barriers, terrain, scenery, obstacles, traffic, triggers).
#include <benchmark/benchmark.h>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/wheel_collider.hpp"
#include "engine/core/maths.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_builder.hpp"
#include "scenes/track_data.hpp"

namespace {

// Gives the car one collider object per wheel of its rig and returns them front wheels first, then
// rear; the driving code finds its wheels by that order. Each collider takes over the wheel's
// local position unchanged, so it sits on the wheel only if the wheel's parent shares the car's
// origin and axes.
std::vector<engine::WheelCollider*> addWheels(engine::GameObject* car) {
    std::vector<engine::WheelCollider*> wheels;
    auto* rig = car->getComponent<vantorel::CarRig>();
    std::vector<engine::Transform*> all = rig->frontWheels;
    all.insert(all.end(), rig->rearWheels.begin(), rig->rearWheels.end());
    for (engine::Transform* t : all) {
        auto* go = engine::GameObject::create(t->gameObject().name() + " Collider");
        go->setLayer(car->layer());
        go->transform().setParent(&car->transform(), false);
        go->transform().setLocalPosition(t->localPosition());
        auto* w = go->addComponent<engine::WheelCollider>();
        w->setRadius(rig->wheelRadius);
        w->setSuspensionDistance(0.2f);
        w->setSuspensionSpring({40000.0f, 5000.0f, 0.5f});
        wheels.push_back(w);
    }
    return wheels;
}

void BM_PhysicsStepSevenCars(benchmark::State& state) {
    engine::Engine::resetForTests();
    std::string error;
    auto data = vantorel::TrackData::load(vantorel::TrackData::fileFor("EGYPT"), error);
    if (!data) {
        state.SkipWithError(error.c_str());
        return;
    }
    const auto built = vantorel::TrackBuilder::build(*data);
    std::vector<engine::WheelCollider*> wheels;
    std::vector<engine::GameObject*> cars;
    for (int i = 0; i < 7; ++i) {
        // Six spawn points serve seven cars: car 6 wraps round to point 0, where car 0 stands, and
        // is set 12 units behind it so the two do not overlap.
        engine::Transform* spawn = built.map->spawnPointsList[i % 6];
        const glm::vec3 back = i == 6 ? -spawn->forward() * 12.0f : glm::vec3(0.0f);
        auto* car = vantorel::CarTemplates::build(i, spawn->position() + back, spawn->rotation());
        // Must come before addWheels, which copies the car's layer to the colliders.
        car->setLayer(i == 0 ? 11 : (i == 6 ? 14 : 12));
        for (auto* w : addWheels(car)) wheels.push_back(w);
        cars.push_back(car);
    }
    // Each car steers for its next waypoint and holds about 25 m/s, as in a race.
    const vantorel::Path& path = *built.map->path[0];
    std::vector<int> next(cars.size(), 0);
    auto drive = [&] {
        for (std::size_t c = 0; c < cars.size(); ++c) {
            const glm::vec3 p = cars[c]->transform().position();
            // The waypoint is advanced before the direction is worked out, so a car never steers
            // for one it has just reached.
            if (path.isReachWaypoint(p, next[c])) next[c] = path.getNextWaypoint(next[c]);
            const glm::vec3 to = path.waypointList[next[c]].waypointPos - p;
            const glm::vec3 f = cars[c]->transform().forward();
            // Both directions are flattened to the ground plane, so slopes do not affect steering.
            // An angle of 40 is cut to 25, while -10 passes unchanged.
            const float steer = std::clamp(engine::Vec3::signedAngle({f.x, 0, f.z}, {to.x, 0, to.z}, {0, 1, 0}), -25.0f, 25.0f);
            const float v = glm::length(cars[c]->getComponent<engine::Rigidbody>()->velocity());
            for (int w = 0; w < 4; ++w) {
                // The list is flat with four wheels per car: car 2 owns entries 8 to 11, of which
                // 8 and 9 steer and 10 and 11 drive. A rig without exactly two front and two rear
                // wheels would shift the entries of the cars after it.
                engine::WheelCollider* wc = wheels[c * 4 + w];
                if (w < 2) wc->setSteerAngle(steer);
                else wc->setMotorTorque(v < 25.0f ? 1500.0f : 0.0f);
            }
        }
    };
    // Settle, then drive: every step has rolling wheels and moving bodies.
    for (int i = 0; i < 100; ++i) engine::Physics::simulate(0.02f);
    // 200 steps of 0.02 s make 4 s of driving, after 2 s of standing still to settle.
    for (int i = 0; i < 200; ++i) {
        drive();
        engine::Physics::simulate(0.02f);
    }
    for (auto _ : state) {
        // Steering runs with the clock stopped, so only the physics step is measured. The cars
        // keep moving between iterations, so successive steps are taken at different places on the
        // track.
        state.PauseTiming();
        drive();
        state.ResumeTiming();
        engine::Physics::simulate(0.02f);
    }
    engine::Engine::resetForTests();
}
// The iteration count is left to the library, which repeats until at least one second has been
// measured.
BENCHMARK(BM_PhysicsStepSevenCars)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
