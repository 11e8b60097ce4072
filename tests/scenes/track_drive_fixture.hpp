/*
 * Prepares a parameterised test that races on a named map with the game's own scenes, car prefabs
 * and profile. It takes the parameter through WithParamInterface because ProfileTest already
 * brings the gtest base class. A derived fixture that overrides SetUp has to call this one first.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/resources.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render_settings.hpp"
#include "race/game.hpp"
#include "scenes/car_templates.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/data/profile_fixture.hpp"

// Races on a map named by the test's parameter, built as the game builds them, on a fresh profile.
class TrackDriveFixture : public vantorel::fixtures::ProfileTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Old engine state and cached resources go first; the car templates are then read afresh
    // before prefabs are registered from them.
    void SetUp() override {
        reset();
        engine::Resources::clearForTests();
        vantorel::CarTemplates::reload();
        vantorel::CarTemplates::registerPrefabs();
        vantorel::registerTrackScenes();
        vantorel::ProfileManager::init();
    }
    // Also resets Game, whose static state, such as gameState, would otherwise outlive the test.
    void TearDown() override {
        reset();
        engine::Resources::clearForTests();
        vantorel::Game::resetForTests();
    }
    static void reset() {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::RenderSettings::reset();
    }
};
