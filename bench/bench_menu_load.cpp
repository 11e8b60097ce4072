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
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "scenes/game_scenes.hpp"
#include "scenes/menu_art.hpp"

namespace {

// The menus' pictures are drawn once per process; this is what that first time costs.
void BM_DrawMenuArtOnce(benchmark::State& state) {
    for (auto _ : state) vantorel::registerMenuArt();
}

// A visit to the main menu once its pictures exist: build the scene and run its first frame.
void BM_LoadMainMenuAgain(benchmark::State& state) {
    engine::LogCapture quiet;
    engine::MemoryPreferenceStore store;
    engine::Preferences::install(&store);
    vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
    engine::Gui::install();
    engine::SoundBank::registerAll();
    vantorel::ProfileManager::init();
    vantorel::registerGameScenes();
    engine::SceneManager::loadSceneNow("MainMenu");
    for (auto _ : state) {
        engine::SceneManager::loadSceneNow("MainMenu");
        engine::Engine::runFrame(1.0f / 30.0f);
    }
    engine::Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    engine::Preferences::install(nullptr);
}

} // namespace

BENCHMARK(BM_DrawMenuArtOnce)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMainMenuAgain)->Unit(benchmark::kMillisecond);
