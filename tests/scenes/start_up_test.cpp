/*
 * Runs the game's opening flow on an in-memory preference store and a clock set by hand, and
 * checks which screen it lands on. The fixture resets the shared engine and profile state before
 * the scenes are registered. A launch drops the profile manager's state but keeps the store, so
 * later launches in one test read what earlier ones saved.
 */
#include <gtest/gtest.h>

#include "data/daily_bonus_profile.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "scenes/game_scenes.hpp"

using namespace engine;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        Preferences::install(&store);
        vantorel::ProfileManager::resetForTests();
        vantorel::registerGameScenes();
    }
    void TearDown() override {
        Engine::resetForTests();
        vantorel::ProfileManager::resetForTests();
        SceneManager::clearRegistryForTests();
        // The store is a member of the fixture, so the global pointer to it has to be cleared
        // before the fixture goes.
        Preferences::install(nullptr);
        Device::resetForTests();
    }
    // Starts the game as a new process would, and returns the screen it opens.
    std::string startGame() {
        vantorel::ProfileManager::resetForTests();
        SceneManager::loadSceneNow(vantorel::kFirstScene);
        // Ten frames of 1/30 s, a third of a second, give the splash time to move on.
        for (int i = 0; i < 10; ++i) Engine::runFrame(1.0f / 30.0f);
        return SceneManager::activeSceneName();
    }

    MemoryPreferenceStore store;
    ManualWallClock clock{DateTime::fromCivil(2026, 12, 26, 9, 30, 0)};
};

} // namespace

TEST_F(StartUpTest, FirstRunOpensTheMainMenuAndSetsUpTheDisplay) {
    LogCapture log;
    EXPECT_EQ(startGame(), "MainMenu");
    EXPECT_TRUE(log.contains("scene: Splash"));
    EXPECT_TRUE(log.contains("scene: MainMenu"));
    EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
    EXPECT_EQ(Device::targetFrameRate(), 30);
    EXPECT_EQ(Device::sleepTimeout(), Device::kNeverSleep);
    EXPECT_TRUE(Device::runInBackground());
    EXPECT_EQ(Device::requestedResolution(), (Device::Resolution{800, 480, true}));
}

TEST_F(StartUpTest, ADayOldLoginOpensTheDailyLoginScreen) {
    ASSERT_EQ(startGame(), "MainMenu"); // the first run records the login time
    struct Case { std::int64_t secondsLater; const char* screen; };
    // The limit is strict: at 86,400 s the main menu still opens, at 86,401 s the daily login
    // does. Times count from the first launch, so the last case also needs the two launches before
    // it to leave the saved login time alone.
    const Case cases[] = {{23 * 3600 + 59 * 60, "MainMenu"}, {24 * 3600, "MainMenu"}, {24 * 3600 + 1, "DailyLogin"}};
    const DateTime firstRun = clock.now();
    for (const auto& c : cases) {
        clock.set(firstRun.addSeconds(c.secondsLater));
        EXPECT_EQ(startGame(), c.screen) << c.secondsLater << " s after the last login";
    }
}
