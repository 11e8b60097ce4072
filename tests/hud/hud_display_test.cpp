/*
 * Draws the race HUD over a real race scene and compares pictures of it with pictures of the same
 * race without it. The fixture opens an offscreen display and resets global engine and game state,
 * startRace() loads the Egypt track and steps frames until the race runs, and shot() steps one
 * more frame and hands back its picture. The layout and result screens are compared at a time
 * scale of 0, so that moving cars do not add to the difference. The difference checks are lower
 * bounds over pixel rectangles: they show that something is drawn there, not that it looks right.
 */
#include <cmath>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/physics/physics.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/render_system.hpp"
#include "hud/menu_renderer.hpp"
#include "race/game.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/support/picture_measures.hpp"

using namespace vantorel;

namespace {

using engine::testing::difference;

// Seconds per frame step; the frame counts below rest on it, as 600 frames make 20 s and 60 frames
// make 2 s.
constexpr float kFrame = 1.0f / 30.0f;

// Needs an X server (xvfb-run): the race HUD over the Egypt race on the OpenGL backend.
class HudDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::RenderSettings::reset();
        // The rectangles in the tests are pixel positions on an 800 x 480 screen, so another size
        // here would make them miss their HUD parts.
        const auto o = engine::Display::offscreen(800, 480);
        screen = engine::Display::open(o);
        engine::Preferences::install(&store);
        ProfileManager::resetForTests();
        GameData::resetForTests();
    }
    void TearDown() override {
        engine::Engine::shutdown();
        engine::RenderSystem::uninstall();
        screen.reset();
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        ProfileManager::resetForTests();
        GameData::resetForTests();
        // The store is a member of the fixture, so the global pointer to it is cleared before the
        // fixture is destroyed.
        engine::Preferences::install(nullptr);
    }

    bool startRace(bool tilt) {
        ProfileManager::init();
        ProfileManager::setttings->ControllerTilt(tilt);
        CarTemplates::registerPrefabs();
        registerTrackScenes();
        engine::Gui::install();
        GameData::isSinglePlayer = true;
        GameData::level = -1;
        GameData::selectedMap = GameData::EGYPT;
        GameData::selectedMode = GameData::CLASSIC;
        GameData::selectedEvent = -1;
        GameData::numberRaces = 2;
        GameData::numberPlayers = 6;
        LobbyNames::fakePlayerName.clear();
        // A fixed seed repeats the engine's random draws from run to run, which keeps the pictures
        // comparable with the thresholds.
        engine::Random::seed(5);
        if (!engine::SceneManager::loadSceneNow(GameData::getMapPath(GameData::EGYPT))) return false;
        // Gives the start sequence at most 20 s of frames; if the race is still not running by
        // then, the return value below is false and the test stops.
        for (int i = 0; i < 600 && Game::gameState != Game::GAME_STATE::RUNNING; ++i) engine::Engine::runFrame(kFrame);
        hud = engine::GameObject::findObjectOfType<MenuRenderer>();
        return Game::gameState == Game::GAME_STATE::RUNNING && hud;
    }

    // The callback writes into a local variable by reference, so the frame that fires it has to
    // run before the return. The result stays empty when the capture reports failure, and callers
    // check it before use.
    std::optional<engine::Image> shot() {
        std::optional<engine::Image> picture;
        engine::RenderSystem::captureNextFrame([&](const engine::Image& image, bool ok) {
            if (ok) picture = image;
        });
        engine::Engine::runFrame(kFrame);
        return picture;
    }

    std::unique_ptr<engine::Display> screen;
    engine::MemoryPreferenceStore store;
    MenuRenderer* hud = nullptr;
};

} // namespace

TEST_F(HudDisplayTest, TheRunningHudAndThePauseScreenDrawOverTheRace) {
    ASSERT_TRUE(screen) << "no display (is DISPLAY set?)";
    ASSERT_TRUE(startRace(true));
    // The race stands still while the pictures are compared.
    engine::Time::setTimeScale(0.0f);
    const auto withHud = shot();
    hud->setEnabled(false);
    const auto bare = shot();
    hud->setEnabled(true);
    ASSERT_TRUE(withHud && bare);
    // The top bar, the minimap and the brake plate are where the HUD puts them.
    EXPECT_GT(difference(*withHud, *bare, 150, 0, 650, 64), 20.0) << "top bar";
    // The numbers are two opposite corners: 1, 33 to 151, 173 spans 150 x 140 pixels.
    EXPECT_GT(difference(*withHud, *bare, 1, 33, 151, 173), 20.0) << "minimap";
    EXPECT_GT(difference(*withHud, *bare, 10, 330, 120, 440), 20.0) << "brake";

    // Touch layout: a second pair of plates on the right.
    ProfileManager::setttings->ControllerTilt(false);
    // Called after the setting has changed, with time still stopped, so this picture differs from
    // the tilt picture by the control layout.
    hud->changeControl();
    const auto touch = shot();
    ASSERT_TRUE(touch);
    EXPECT_GT(difference(*touch, *withHud, 540, 330, 650, 440), 20.0) << "the right brake plate";

    engine::Time::setTimeScale(1.0f);
    engine::GameObject::findObjectOfType<Game>()->pauseGame();
    const auto paused = shot();
    ASSERT_TRUE(paused);
    EXPECT_GT(difference(*paused, *bare, 0, 0, 800, 480), 30.0) << "the pause screen covers the race";
}

TEST_F(HudDisplayTest, BothResultScreensAndATimeTrialResultDrawOverTheRace) {
    ASSERT_TRUE(screen) << "no display (is DISPLAY set?)";
    ASSERT_TRUE(startRace(true));
    Game* game = engine::GameObject::findObjectOfType<Game>();
    // The race is over: what WIN leaves, time standing still.
    GameData::rank = 2;
    // The state is set by hand, so no race has to be driven to its end.
    Game::gameState = Game::GAME_STATE::WIN;
    engine::Time::setTimeScale(0.0f);
    hud->setEnabled(false);
    const auto bare = shot();
    hud->setEnabled(true);
    const auto standings = shot();
    GameData::selectedMode = GameData::TIME_TRIAL; // the first screen picks its branch per pass
    game->stateTime = 65.4321f;
    const auto trial = shot();
    hud->IsNextGUI(true);
    for (int i = 0; i < 60; ++i) engine::Engine::runFrame(kFrame); // the rows slide in
    const auto statistics = shot();
    ASSERT_TRUE(bare && standings && trial && statistics);
    EXPECT_GT(difference(*standings, *bare, 0, 85, 800, 413), 20.0) << "standings";
    EXPECT_GT(difference(*trial, *standings, 500, 330, 800, 413), 5.0) << "the race time of a time trial";
    // "01:05.432" reads as nine glyphs apart: runs of columns holding the time's green.
    int runs = 0;
    bool inRun = false;
    // Scans the columns of the time's area. A column counts as green if one pixel in rows 340 to
    // 399 is strongly green with little red and blue.
    for (int x = 520; x < 800; ++x) {
        bool green = false;
        for (int y = 340; y < 400 && !green; ++y) {
            const auto p = trial->pixel(x, y);
            green = p.g > 180 && p.r < 90 && p.b < 90;
        }
        // Adds one only where a green column follows one that is not, so a glyph several columns
        // wide counts once, and two touching glyphs merge and lower the total.
        runs += green && !inRun;
        inRun = green;
    }
    EXPECT_EQ(runs, 9) << "minutes, seconds and thousandths run into each other or their separators";
    EXPECT_GT(difference(*statistics, *standings, 0, 0, 800, 480), 5.0) << "statistics";
    EXPECT_GT(difference(*statistics, *bare, 0, 0, 800, 480), 20.0) << "statistics over the race";
}
