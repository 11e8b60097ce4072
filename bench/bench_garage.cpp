/*
 * Times the "CarShop" scene in four ways: first load, repeated load, a frame on the null renderer
 * and a frame on an offscreen display. Each benchmark puts its renderer in place first, then
 * builds a Profile, which installs the services the scene needs and undoes them on leaving scope.
 * Loads and frames that are not to be measured run before the timed loop.
 */
#include <memory>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/display.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/render/render_system.hpp"
#include "scenes/game_scenes.hpp"

namespace {

// Fixture whose lifetime brackets a benchmark. Preferences holds a pointer to store, so the
// destructor body clears it before the members are destroyed. The locale is fixed, so the
// machine's own setting does not sway the result.
struct Profile {
    engine::LogCapture quiet;
    engine::MemoryPreferenceStore store;
    Profile() {
        engine::Preferences::install(&store);
        vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
        engine::SoundBank::registerAll();
        vantorel::ProfileManager::init();
        vantorel::registerGameScenes();
    }
    ~Profile() {
        engine::Engine::resetForTests();
        vantorel::ProfileManager::resetForTests();
        vantorel::NationDetection::injectSystemLocale(std::nullopt);
        engine::Preferences::install(nullptr);
    }
};

void headless() {
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
    engine::Gui::install();
}

// The first visit: the pictures, the fifteen show cars' meshes and the layout, then one frame.
void BM_LoadGarageFirstTime(benchmark::State& state) {
    headless();
    Profile profile;
    for (auto _ : state) {
        engine::SceneManager::loadSceneNow("CarShop");
        engine::Engine::runFrame(1.0f / 30.0f);
    }
}

// A later visit: meshes and pictures exist.
void BM_LoadGarageAgain(benchmark::State& state) {
    headless();
    Profile profile;
    // This untimed load pays the one-off costs, so the loop sees only repeat visits.
    engine::SceneManager::loadSceneNow("CarShop");
    for (auto _ : state) {
        engine::SceneManager::loadSceneNow("CarShop");
        engine::Engine::runFrame(1.0f / 30.0f);
    }
}

// One frame of the garage on the null screen: its per-frame step, the header, the GUI pass.
void BM_GarageFrameLogic(benchmark::State& state) {
    headless();
    Profile profile;
    engine::SceneManager::loadSceneNow("CarShop");
    // Five frames go by untimed, which keeps the work of the first frames after a load out of the
    // figure.
    for (int i = 0; i < 5; ++i) engine::Engine::runFrame(1.0f / 30.0f);
    for (auto _ : state) engine::Engine::runFrame(1.0f / 30.0f);
}

// One drawn frame at 800 x 480 (an X server is needed: xvfb-run).
void BM_GarageFrameDrawn(benchmark::State& state) {
    engine::Engine::resetForTests();
    const auto o = engine::Display::offscreen(800, 480);
    auto display = engine::Display::open(o);
    if (!display) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    {
        // The inner scope makes Profile's destructor reset the engine while the display is still
        // open.
        Profile profile;
        engine::SceneManager::loadSceneNow("CarShop");
        for (int i = 0; i < 5; ++i) engine::Engine::runFrame(1.0f / 30.0f);
        for (auto _ : state) {
            engine::Engine::runFrame(1.0f / 30.0f);
            // Inside the timed loop, so its cost counts towards the frame.
            display->renderer().finish();
        }
        // Draw count of the last frame alone, not a sum or a mean over the iterations.
        state.counters["draws"] = static_cast<double>(engine::RenderSystem::lastFrame().draws);
    }
    engine::RenderSystem::uninstall();
    display.reset();
}

} // namespace

// Held to one iteration because a second would find the meshes and pictures made. Benchmarks run
// in the order they are registered by default, so this one has to stay ahead of the others that
// load the garage.
BENCHMARK(BM_LoadGarageFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadGarageAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GarageFrameLogic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GarageFrameDrawn)->Unit(benchmark::kMillisecond);
