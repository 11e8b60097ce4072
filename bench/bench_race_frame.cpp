// The race frame with its camera rig and effects on, on the real OpenGL backend at 800 x 480:
// the Egypt quick race of six cars on auto-steer, the player's nitro flames burning, skid marks
// laid, a police car with its lights beside the grid, at the highest quality. Needs an X server;
// run as
//   xvfb-run -a env LIBGL_ALWAYS_SOFTWARE=1 ./bench_race_frame
// and read frames per second (wall clock) from items_per_second.
#include <memory>

#include <benchmark/benchmark.h>

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/effects/trail_controller.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"

using namespace vantorel;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

void BM_RaceFrameWithRigAndEffects(benchmark::State& state) {
    const auto o = engine::Display::offscreen(800, 480);
    auto screen = engine::Display::open(o);
    if (!screen) {
        state.SkipWithError("no display");
        return;
    }
    engine::MemoryPreferenceStore store;
    engine::Preferences::install(&store);
    ProfileManager::init();
    ProfileManager::setttings->quality = 2;
    CarTemplates::registerPrefabs();
    registerTrackScenes();
    GameData::isSinglePlayer = true;
    GameData::level = -1;
    GameData::selectedMap = GameData::EGYPT;
    GameData::selectedMode = GameData::CLASSIC;
    GameData::selectedEvent = -1;
    GameData::numberRaces = 5;
    GameData::numberPlayers = 6;
    GameData::IsAutoSteer(true);
    LobbyNames::fakePlayerName.clear();
    engine::Random::seed(2);
    if (!engine::SceneManager::loadSceneNow(GameData::getMapPath(GameData::EGYPT))) {
        state.SkipWithError("no race scene");
        return;
    }
    Game* game = engine::GameObject::findObjectOfType<Game>();
    for (int i = 0; i < 600 && Game::gameState != Game::GAME_STATE::RUNNING; ++i) engine::Engine::runFrame(kFrame);
    engine::GameObject* player = game && game->carManager ? game->carManager->getPlayer() : nullptr;
    if (!player) {
        state.SkipWithError("the race did not start");
        return;
    }
    const engine::Transform& car = player->transform();
    CarTemplates::build(GameData::POLICE, car.position() + car.right() * 4.0f, car.rotation());
    auto* nitro = player->getComponentInChildren<NitroController>(true);
    for (auto _ : state) {
        if (nitro) nitro->activateNitro();
        if (game->trailController) {
            game->trailController->activateTrail();
            game->trailController->makeTrail(car.position() - car.right() * 0.8f, car.position() + car.right() * 0.8f);
        }
        engine::Engine::runFrame(kFrame);
    }
    state.SetItemsProcessed(state.iterations());
    engine::Engine::shutdown();
    engine::RenderSystem::uninstall();
    screen.reset();
    engine::Preferences::install(nullptr);
}
BENCHMARK(BM_RaceFrameWithRigAndEffects)->Unit(benchmark::kMillisecond)->Iterations(900)->UseRealTime();

} // namespace
