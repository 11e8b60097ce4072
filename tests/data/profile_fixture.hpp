#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel::fixtures {

// A fresh in-memory preference store, an empty store registry, the race blackboard at its start
// values, a fixed wall clock and an English system language.
class ProfileTest : public ::testing::Test {
protected:
    static engine::DateTime start() { return engine::DateTime::fromCivil(2024, 3, 10, 12, 0, 0); }

    ProfileTest() : clock(start()) {
        engine::Preferences::install(&store);
        ProfileManager::resetForTests();
        GameData::resetForTests();
        NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    }

    ~ProfileTest() override {
        ProfileManager::resetForTests();
        GameData::resetForTests();
        NationDetection::injectSystemLocale(std::nullopt);
        engine::Preferences::install(nullptr);
    }

    // A new process on the same storage: unflushed writes are lost, the registry is empty.
    void restartProcess() {
        store.dropUnflushed();
        ProfileManager::resetForTests();
    }

    // A profile that has run once and been flushed, then restarted and loaded.
    void loadedProfile() {
        ProfileManager::init();
        restartProcess();
        ProfileManager::init();
    }

    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock;
};

} // namespace vantorel::fixtures
