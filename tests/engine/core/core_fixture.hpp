/*
 * Resets the engine around each core test and afterwards clears the scene registry and time scale
 * too, so nothing leaks into the next test; frames advances the engine in equal steps.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"

// Every core test starts from an empty world with fresh clocks.
class CoreTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::resetForTests(); }
    void TearDown() override {
        engine::Engine::resetForTests();
        engine::SceneManager::clearRegistryForTests();
        engine::Time::setTimeScale(1.0f);
    }
    static void frames(int n, float dt = 1.0f / 30.0f) {
        for (int i = 0; i < n; ++i) engine::Engine::runFrame(dt);
    }
};
