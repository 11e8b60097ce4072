/*
 * Shared base for the track tests: the list of maps they run on, a fixture that clears the engine
 * around each test, and a helper that fills in the race settings. The helper only sets values and
 * the random seed; the caller still has to load or build the race afterwards.
 */
#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/random.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render_settings.hpp"

// The order matters: the drive test uses a name's index as its MAP_NAME value.
inline const std::string kAllMaps[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};

class TrackTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    // Static and callable in mid-test, for tests that build several tracks one after another.
    static void reset() {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::RenderSettings::reset();
    }
};

// A single-player race outside the career and events, the player's car on auto-steer, seeded.
inline void setUpAutoSteerRace(vantorel::GameData::MAP_NAME map, vantorel::GameData::GAME_MODE mode, int laps,
                               int players, std::uint64_t seed) {
    using vantorel::GameData;
    // These settings are static and not cleared by TrackTest's reset, so each is written here
    // rather than trusted to hold its default.
    GameData::isSinglePlayer = true;
    GameData::level = -1;
    GameData::selectedMap = map;
    GameData::selectedMode = mode;
    GameData::selectedEvent = -1;
    GameData::numberRaces = laps;
    GameData::numberPlayers = players;
    GameData::IsAutoSteer(true);
    vantorel::LobbyNames::fakePlayerName.clear();
    engine::Random::seed(seed);
}
