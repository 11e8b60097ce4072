/*
 * Builds a controlled world around each test by installing fakes into the process-wide engine and
 * service slots, then takes them out again afterwards. The fixture owns the fakes while the slots
 * are given plain pointers to them, so the destructor empties the slots before the members die.
 * Tests drive time through frames() and inspect the fakes directly.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/net/fake_http_client.hpp"
#include "engine/platform/ad_services.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "shell/google_analytics.hpp"
#include "shell/server_highscore.hpp"

namespace vantorel::shelltest {

// A fresh world: in-memory preferences, a loaded profile, a fixed wall clock, the scripted HTTP
// client and advertising services, and the service clients' statics at their start values.
class ShellTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 30.0f;

    ShellTest() : clock(engine::DateTime::fromCivil(2024, 3, 10, 12, 0, 0)) {
        engine::Engine::resetForTests();
        // The store and the locale go in before ProfileManager::init(), so the profile is set up
        // against them and not against the machine's own state.
        engine::Preferences::install(&store);
        NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
        ProfileManager::resetForTests();
        ProfileManager::init();
        ServerHighscore::resetForTests();
        GoogleAnalytics::resetForTests();
        engine::HttpClient::install(&http);
        engine::AdServices::install(&interstitial, &rewarded);
    }

    ~ShellTest() override {
        // The engine is reset first, while the fakes are still installed and alive.
        engine::Engine::resetForTests();
        engine::AdServices::install(nullptr, nullptr);
        engine::HttpClient::install(nullptr);
        ServerHighscore::resetForTests();
        GoogleAnalytics::resetForTests();
        ProfileManager::resetForTests();
        NationDetection::injectSystemLocale(std::nullopt);
        engine::Preferences::install(nullptr);
    }

    // Runs the frames back to back without real waiting: frames(30) simulates about one second. A
    // count of zero or less runs none.
    void frames(int count, float seconds = kFrame) {
        for (int i = 0; i < count; ++i) engine::Engine::runFrame(seconds);
    }

    // Needs the profile set up by the constructor, since the pointer is dereferenced unchecked.
    UserProfile& profile() { return *ProfileManager::userProfile; }

    engine::MemoryPreferenceStore store;
    engine::ManualWallClock clock;
    engine::FakeHttpClient http;
    engine::FakeInterstitialService interstitial;
    engine::FakeRewardedVideoService rewarded;
};

} // namespace vantorel::shelltest
