// One whole race headless, as `vantorel race` runs it: a 3-lap CLASSIC race of 6 cars on EGYPT,
// seed 7, on a fresh in-memory profile, no picture and no sound device. Reports the race clock
// per wall-clock second from the scene's first frame to the end of the tour (race_s_per_wall_s;
// the scene's build is load_s) and the process's peak resident memory (peak_MiB).
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/race_command.hpp"
#include "bench/peak_memory.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "race/game.hpp"
#include "scenes/game_scenes.hpp"

namespace {

void BM_WholeClassicRaceOnEgypt(benchmark::State& state) {
    vantorel::registerGameScenes();
    double raceSeconds = 0.0, wallSeconds = 0.0, loadSeconds = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        // Each race starts from the same fresh profile.
        engine::MemoryPreferenceStore store;
        engine::Preferences::install(&store);
        vantorel::ProfileManager::resetForTests();
        vantorel::GameData::resetForTests();
        vantorel::Game::resetForTests();
        // The last race's end stopped time, as the result screens find it.
        engine::Time::setTimeScale(1.0f);
        vantorel::RaceOptions options;
        options.map = vantorel::GameData::EGYPT;
        options.mode = vantorel::GameData::CLASSIC;
        options.laps = 3;
        vantorel::setUpRace(options, 7);
        const auto load0 = std::chrono::steady_clock::now();
        engine::SceneManager::loadSceneNow(vantorel::GameData::getMapPath(options.map));
        const auto t0 = std::chrono::steady_clock::now();
        loadSeconds += std::chrono::duration<double>(t0 - load0).count();
        auto* game = engine::GameObject::findObjectOfType<vantorel::Game>();
        if (!game) {
            state.SkipWithError("the race scene has no race");
            break;
        }
        using S = vantorel::Game::GAME_STATE;
        // 30 minutes of race clock, with a frame bound for a race that never leaves the grid.
        for (long long n = 0; vantorel::Game::gameState != S::WIN && vantorel::Game::gameState != S::LOSE &&
                              game->stateTime < 1800.0f && n < 60000;
             ++n) {
            engine::Engine::runFrame(1.0f / 30.0f);
            ++frames;
        }
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        raceSeconds += game->stateTime;
        engine::Engine::shutdown();
        vantorel::ProfileManager::resetForTests();
        engine::Preferences::install(nullptr);
    }
    state.counters["race_s_per_wall_s"] = raceSeconds / wallSeconds;
    state.counters["load_s"] = loadSeconds / static_cast<double>(state.iterations());
    state.counters["race_s"] = raceSeconds / static_cast<double>(state.iterations());
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["peak_MiB"] = peakMiB();
}

} // namespace

BENCHMARK(BM_WholeClassicRaceOnEgypt)->Iterations(1)->Unit(benchmark::kSecond);
// Eight races one after another in one process: the peak memory stays that of one race.
BENCHMARK(BM_WholeClassicRaceOnEgypt)->Name("BM_EightClassicRacesInOneProcess")->Iterations(8)->Unit(benchmark::kSecond);
