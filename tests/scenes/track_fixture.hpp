/*
 * Shared base for the track tests: it resets engine, physics and render settings before and after
 * a test, and lists the map names that parameterised suites run over.
 */
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render_settings.hpp"

inline const std::string kAllMaps[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};

class TrackTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        engine::Engine::resetForTests();
        engine::Physics::resetSettingsForTests();
        engine::RenderSettings::reset();
    }
};
