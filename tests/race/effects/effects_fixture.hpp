#pragma once

#include <memory>

#include <gtest/gtest.h>

#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/input/input.hpp"
#include "engine/render/graphics.hpp"
#include "race/game.hpp"

namespace vantorel::fixtures {

// An empty world on fresh clocks, the null sound device, and player settings held in memory:
// full volumes and high quality unless a test says otherwise.
class EffectsTest : public ::testing::Test {
protected:
    EffectsTest() { reset(); }
    ~EffectsTest() override { cleanUp(); }

    // A fresh world and fresh settings (tables of cases call it per case).
    static void reset() {
        cleanUp();
        ProfileManager::setttings = std::make_unique<Settings>();
        settings().soundVolume = 100.0f;
        settings().musicVolume = 100.0f;
        settings().quality = 2;
    }
    static void cleanUp() {
        engine::Engine::resetForTests();
        engine::Time::setTimeScale(1.0f);
        engine::Input::resetForTests();
        engine::Audio::install(nullptr);
        engine::Graphics::install(nullptr);
        engine::Random::seed(7);
        ProfileManager::resetForTests();
        Game::gameState = Game::GAME_STATE::INIT;
    }
    static Settings& settings() { return *ProfileManager::setttings; }
    static void frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(dt);
    }
};

} // namespace vantorel::fixtures
