// The race rules' per-frame and per-chase costs: the bonus-mission check of every running frame
// (all 124 levels in turn) and a police car's spawn and removal, which builds the car from its
// template mid-race. Headless: ./bench_race_rules
#include <benchmark/benchmark.h>

#include "data/game_data.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/resources.hpp"
#include "race/mission_checker.hpp"
#include "scenes/car_templates.hpp"

using namespace vantorel;

namespace {

void BM_CheckMission(benchmark::State& state) {
    MissionInputs in;
    in.fly = 2.5f;
    in.drift = 9.0f;
    in.nitros = 5;
    in.speed = 300.0f;
    in.isGoShortCut = true;
    int level = 0;
    for (auto _ : state) {
        MissionChecker::checkMission(level, in);
        benchmark::DoNotOptimize(GameData::FirstMission);
        level = (level + 1) % MissionChecker::NUMBER_LEVEL;
    }
    GameData::resetForTests();
}
BENCHMARK(BM_CheckMission);

void BM_PoliceCarSpawnAndRemoval(benchmark::State& state) {
    engine::Engine::resetForTests();
    CarTemplates::registerPrefabs();
    const std::string path = GameData::getCarPrefab(GameData::POLICE);
    for (auto _ : state) {
        engine::GameObject* car = engine::Resources::instantiate(path, {0, 1, 0}, {1, 0, 0, 0});
        benchmark::DoNotOptimize(car);
        engine::GameObject::destroy(car);
        engine::Engine::runFrame(1.0f / 30.0f); // the destroy is carried out at the frame's end
    }
    engine::Engine::resetForTests();
    engine::Resources::clearForTests();
}
BENCHMARK(BM_PoliceCarSpawnAndRemoval)->Unit(benchmark::kMillisecond);

} // namespace
