// One GUI pass of the running race HUD on the null renderer: the Egypt quick race of six cars in
// RUNNING, tilt layout, three power-up slots filled, the nitro flares and the broken glass on.
// Reports the heap growth over the timed passes (mallinfo2, bytes) as heap_growth; it should
// stay at zero.
#include <malloc.h>

#include <memory>

#include <benchmark/benchmark.h>

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/gui/gui.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "hud/menu_renderer.hpp"
#include "race/game.hpp"
#include "race/power_ups/power_up_factory.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"

using namespace vantorel;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_RunningHudPass(benchmark::State& state) {
    engine::Engine::resetForTests();
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
    engine::Gui::resetForTests();
    engine::MemoryPreferenceStore store;
    engine::Preferences::install(&store);
    ProfileManager::init();
    CarTemplates::registerPrefabs();
    registerTrackScenes();
    GameData::isSinglePlayer = true;
    GameData::level = -1;
    GameData::selectedMap = GameData::EGYPT;
    GameData::selectedMode = GameData::CLASSIC;
    GameData::selectedEvent = -1;
    GameData::numberRaces = 5;
    GameData::numberPlayers = 6;
    LobbyNames::fakePlayerName.clear();
    engine::Random::seed(3);
    if (!engine::SceneManager::loadSceneNow(GameData::getMapPath(GameData::EGYPT))) {
        state.SkipWithError("no race scene");
        return;
    }
    for (int i = 0; i < 600 && Game::gameState != Game::GAME_STATE::RUNNING; ++i) engine::Engine::runFrame(kFrame);
    auto* hud = engine::GameObject::findObjectOfType<MenuRenderer>();
    if (Game::gameState != Game::GAME_STATE::RUNNING || !hud) {
        state.SkipWithError("the race did not start with its HUD");
        return;
    }
    GameData::firstPowerUp = PowerUpFactory::build({BasePowerUp::ACCELERATION, 1});
    GameData::secondPowerUp = PowerUpFactory::build({BasePowerUp::NITRO_TANK, 2});
    GameData::thirdPowerUp = PowerUpFactory::build({BasePowerUp::POLICE_PREVENT, 4});
    hud->setNitroFlareEffect(300, 100, 500, 100);
    hud->activateBrokenGlassEffect();
    engine::Engine::runFrame(kFrame);
    // What a frame does around its GUI passes: the 2D layer starts afresh.
    auto pass = [] {
        engine::Graphics::renderer().beginFrame();
        engine::Canvas::reset();
        engine::Gui::runPasses();
    };
    for (int i = 0; i < 100; ++i) pass(); // warm the font atlases

    const std::size_t before = mallinfo2().uordblks;
    for (auto _ : state) pass();
    const std::size_t after = mallinfo2().uordblks;
    state.counters["heap_growth"] = static_cast<double>(after > before ? after - before : 0);
    state.SetItemsProcessed(state.iterations());
    GameData::firstPowerUp = GameData::secondPowerUp = GameData::thirdPowerUp = nullptr;
    engine::Engine::shutdown();
    engine::Graphics::install(nullptr);
    engine::Preferences::install(nullptr);
}
BENCHMARK(BM_RunningHudPass)->Unit(benchmark::kMicrosecond)->Iterations(10000);

} // namespace
