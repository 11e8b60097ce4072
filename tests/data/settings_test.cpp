/*
 * Checks that values set through the property overloads of Settings go into the preference store
 * as text and can be read back by another instance. The store comes from the shared fixture, and a
 * property called without an argument reads while one called with an argument writes.
 */
#include <gtest/gtest.h>

#include "data/settings.hpp"
#include "profile_fixture.hpp"

namespace vantorel {
namespace {

using SettingsTest = fixtures::ProfileTest;

TEST_F(SettingsTest, DefaultsAreWrittenThroughThePropertiesInOrder) {
    Settings settings;
    settings.saveDefaultValue();
    EXPECT_EQ(settings.SoundVolume(), 100.0f);
    EXPECT_EQ(settings.MusicVolume(), 100.0f);
    EXPECT_EQ(settings.Sensitivity(), 75.0f);
    EXPECT_TRUE(settings.IsVibrate());
    EXPECT_TRUE(settings.ControllerTilt());
    EXPECT_EQ(settings.Quality(), 0);
    // The six defaults are staged as six pending entries, and nothing has been flushed yet.
    EXPECT_EQ(store.pendingCount(), 6u);
    EXPECT_EQ(store.flushCount(), 0);
}

TEST_F(SettingsTest, PropertyWritesReachTheStoreAndLoadBack) {
    Settings settings;
    settings.SoundVolume(40.0f);
    settings.MusicVolume(0.0f);
    settings.Sensitivity(75.5f);
    settings.IsVibrate(false);
    settings.ControllerTilt(false);
    settings.Quality(2);
    EXPECT_EQ(store.getString("sound"), "40");
    EXPECT_EQ(store.getString("sensitivity"), "75.5");
    EXPECT_EQ(store.getString("vibrate"), "0");
    EXPECT_EQ(store.getString("controllerTilt"), "0");
    EXPECT_EQ(store.getString("quality"), "2");

    // A second object is needed here: its values can only have come from the store, not from
    // fields left in the first one.
    Settings loaded;
    loaded.load();
    EXPECT_EQ(loaded.soundVolume, 40.0f);
    EXPECT_EQ(loaded.musicVolume, 0.0f);
    EXPECT_EQ(loaded.sensitivity, 75.5f);
    EXPECT_FALSE(loaded.isVibrate);
    EXPECT_FALSE(loaded.controllerTilt);
    EXPECT_EQ(loaded.quality, 2);
}

} // namespace
} // namespace vantorel
