#pragma once

#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio.hpp"
#include "engine/audio/sound_bank.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "engine/net/fake_http_client.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"
#include "engine/ui/ui_driver.hpp"
#include "engine/ui/ui_resources.hpp"
#include "engine/ui/ui_root.hpp"
#include "frontend/menu_statics.hpp"
#include "scenes/game_scenes.hpp"
#include "shell/auto_fade.hpp"
#include "shell/google_analytics.hpp"
#include "shell/level_loader.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel::menutest {

// Every scene registered, on the null screen, sound and network, an in-memory store holding a
// new profile, a manual wall clock, and the scene-crossing statics at their start values.
class MenuTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;
    // A fade-load takes the fade out, the load and the fade in; this many frames see it through.
    static constexpr int kFadeFrames = 10;

    MenuTest() : clock(engine::DateTime::fromCivil(2024, 3, 10, 12, 0, 0)) {
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::Gui::install();
        engine::UiResources::clearForTests();
        engine::Graphics::install(std::make_unique<engine::NullRenderer>(800, 480));
        engine::Audio::install(nullptr);
        engine::SoundBank::registerAll();
        auto input = std::make_unique<engine::ScriptedInput>();
        keys = input.get();
        engine::Input::install(std::move(input));
        engine::Preferences::install(&store);
        engine::HttpClient::install(&http);
        NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
        resetStatics();
        ProfileManager::init();
        registerGameScenes();
    }

    ~MenuTest() override {
        driver.reset();
        engine::Engine::resetForTests();
        engine::Gui::resetForTests();
        engine::UiResources::clearForTests();
        engine::Graphics::install(nullptr);
        engine::Input::resetForTests();
        engine::Audio::install(nullptr);
        engine::SceneManager::clearRegistryForTests();
        resetStatics();
        engine::HttpClient::install(nullptr);
        NationDetection::injectSystemLocale(std::nullopt);
        engine::Preferences::install(nullptr);
        engine::Time::setTimeScale(1.0f);
    }

    static void resetStatics() {
        GameData::resetForTests();
        SceneLoader::resetForTests();
        LevelLoader::resetForTests();
        AutoFade::resetForTests();
        GoogleAnalytics::resetForTests();
        MenuStatics::resetForTests();
        ProfileManager::resetForTests();
    }

    // Builds the scene as a load would and runs its first frame, in which its controllers start;
    // the driver then works its screen.
    // A screen that moves on in its first frame (the daily login) leaves the driver on the next.
    engine::UiLayout& open(const std::string& scene) {
        driver.reset();
        EXPECT_TRUE(engine::SceneManager::loadSceneNow(scene)) << scene;
        auto* root = engine::GameObject::findObjectOfType<engine::UiRoot>();
        EXPECT_NE(root, nullptr) << scene;
        if (root) driver = std::make_unique<engine::UiDriver>(*root);
        frames(1);
        if (engine::SceneManager::activeSceneName() != scene) {
            driver.reset();
            root = engine::GameObject::findObjectOfType<engine::UiRoot>();
            if (root) driver = std::make_unique<engine::UiDriver>(*root);
        }
        static engine::UiLayout none("none");
        return root ? root->layout() : none;
    }

    void frames(int count) {
        for (int i = 0; i < count; ++i) engine::Engine::runFrame(kFrame);
    }
    // Releases the back key in the next frame.
    void back() {
        keys->keyDown(engine::KeyCode::Escape);
        frames(1);
        keys->keyUp(engine::KeyCode::Escape);
        frames(1);
    }
    std::string scene() const { return engine::SceneManager::activeSceneName(); }

    UserProfile& profile() { return *ProfileManager::userProfile; }
    Settings& settings() { return *ProfileManager::setttings; }

    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock;
    engine::FakeHttpClient http;
    engine::ScriptedInput* keys = nullptr;
    engine::RecordingUrlOpener urls;
    std::unique_ptr<engine::UiDriver> driver;
};

} // namespace vantorel::menutest
