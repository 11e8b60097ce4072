// One whole race played in the window, as a player sees it: a 2-lap CLASSIC race of six cars on
// EGYPT, seed 7, reached through "Loading", at 800 x 480 with the HUD, the camera rig, the effects
// and sound (OpenAL when a device opens, else silent), frames of 1/30 s drawn as fast as they go.
// Run it under a display, e.g. `xvfb-run -a -s "-screen 0 1280x800x24" build/bench/bench_race_window`.
// Reports the average and worst wall time of a frame after the count-down (avg_ms, worst_ms),
// frames per second (fps) and the process's peak resident memory (peak_MiB).
#include <algorithm>
#include <chrono>
#include <string>

#include <benchmark/benchmark.h>

#include "app/race_command.hpp"
#include "bench/peak_memory.hpp"
#include "data/game_data.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/platform/device.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "race/game.hpp"
#include "scenes/game_scenes.hpp"

namespace {

void BM_WholeRaceInTheWindow(benchmark::State& state) {
    engine::Display::Options options;
    options.window.width = 800;
    options.window.height = 480;
    options.window.vsync = false;
    options.window.resizable = false;
    auto display = engine::Display::open(options);
    if (!display) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    // The HUD lays its 800 x 480 frame over the window as the program does.
    engine::Device::setScreenSize(800, 480);
    vantorel::GameData::setScreenSize(800, 480);
    engine::MemoryPreferenceStore store;
    engine::Preferences::install(&store);
    vantorel::registerGameScenes();
    engine::Audio::openDefaultDevice();
    engine::SoundBank::registerAll();
    engine::Gui::install();

    using Clock = std::chrono::steady_clock;
    using S = vantorel::Game::GAME_STATE;
    double total = 0.0, worst = 0.0;
    long long frames = 0;
    for (auto _ : state) {
        vantorel::RaceOptions race;
        race.map = vantorel::GameData::EGYPT;
        race.mode = vantorel::GameData::CLASSIC;
        vantorel::setUpRace(race, 7);
        engine::SceneManager::loadSceneNow("Loading");
        const std::string scene = vantorel::GameData::getMapPath(race.map);
        // Loading, then the race to the end of its tour; bounded so a race that never ends stops.
        for (long long n = 0; n < 200000 && vantorel::Game::gameState != S::WIN && vantorel::Game::gameState != S::LOSE; ++n) {
            const bool timed = engine::SceneManager::activeSceneName() == scene && vantorel::Game::gameState >= S::RUNNING;
            const auto t0 = Clock::now();
            engine::Engine::runFrame(1.0f / 30.0f);
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            if (!timed) continue;
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
    }
    if (frames == 0) {
        state.SkipWithError("the race never ran");
    } else {
        state.counters["frames"] = static_cast<double>(frames);
        state.counters["avg_ms"] = total / static_cast<double>(frames);
        state.counters["worst_ms"] = worst;
        state.counters["fps"] = 1000.0 * static_cast<double>(frames) / total;
    }
    state.counters["peak_MiB"] = peakMiB();
    engine::Engine::shutdown();
    display.reset();
    engine::Preferences::install(nullptr);
}

} // namespace

BENCHMARK(BM_WholeRaceInTheWindow)->Iterations(1)->Unit(benchmark::kSecond);
