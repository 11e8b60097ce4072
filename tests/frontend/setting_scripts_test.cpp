/*
 * Drives the settings screen as a player would: seed the profile or settings, open the main menu,
 * press btnSetting, then press buttons or drag sliders. The results are read from two sides, the
 * state of the controls and the store, where a value can be pending or already flushed. Seeding
 * comes before the screen opens, because the controls take their first state from the stored
 * values.
 */
#include "frontend/setting_scripts.hpp"

#include <gtest/gtest.h>

#include "engine/audio/audio_source.hpp"
#include "engine/ui/slider.hpp"
#include "frontend/main_menu_sound.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class SettingsTest : public MenuTest {
protected:
    // The address is static and outlives a test. Clearing it in the destructor also covers a test
    // that an ASSERT ends early.
    ~SettingsTest() override { SettingScripts::feedbackAddress.clear(); }
    // The flush makes the seeded values the baseline, so that anything pending later was written
    // by the screen. The ASSERT returns from this helper only; the calling test records the
    // failure and runs on.
    void openSettings() {
        profile().IsHasName(true);
        store.flush();
        open("MainMenu");
        ASSERT_TRUE(driver->press("btnSetting"));
    }
    engine::Slider& slider(const char* name) {
        return engine::GameObject::findObjectOfType<engine::UiRoot>()->layout().bind<engine::Slider>(name);
    }
};

// A radio choice in force is shown by disabling its own button, so EXPECT_FALSE(enabled) here
// means "selected".
TEST_F(SettingsTest, ANewProfileShowsItsChoicesAsTheDisabledButtons) {
    openSettings();
    EXPECT_FALSE(driver->enabled("lowQualityButton"));
    EXPECT_TRUE(driver->enabled("mediumQualityButton"));
    EXPECT_TRUE(driver->enabled("highQualityButton"));
    EXPECT_FALSE(driver->enabled("tiltButton"));
    EXPECT_TRUE(driver->enabled("touchButton"));
    EXPECT_FALSE(driver->enabled("vibrateOn"));
    EXPECT_TRUE(driver->enabled("vibrateOff"));
    EXPECT_FLOAT_EQ(slider("musicBar").value(), 100.0f);
    EXPECT_FLOAT_EQ(slider("soundBar").value(), 100.0f);
    EXPECT_FLOAT_EQ(slider("handlingBar").value(), 75.0f);
    EXPECT_FALSE(driver->press("lowQualityButton")) << "the current choice cannot be pressed";
}

TEST_F(SettingsTest, EachRadioButtonWritesAndFlushesItsSetting) {
    struct Case {
        const char* button;
        const char* key;
        const char* stored;
        std::vector<const char*> disabled, enabled;
    };
    // The order of the rows matters, as a disabled button cannot be pressed. Quality starts at 0,
    // so the rows go 2, 1, 0, and each of the two pairs begins with the choice not in force. Every
    // setting ends where it started.
    const Case cases[] = {
        {"highQualityButton", "quality", "2", {"highQualityButton"}, {"lowQualityButton", "mediumQualityButton"}},
        {"mediumQualityButton", "quality", "1", {"mediumQualityButton"}, {"lowQualityButton", "highQualityButton"}},
        {"lowQualityButton", "quality", "0", {"lowQualityButton"}, {"mediumQualityButton", "highQualityButton"}},
        {"touchButton", "controllerTilt", "0", {"touchButton"}, {"tiltButton"}},
        {"tiltButton", "controllerTilt", "1", {"tiltButton"}, {"touchButton"}},
        {"vibrateOff", "vibrate", "0", {"vibrateOff"}, {"vibrateOn"}},
        {"vibrateOn", "vibrate", "1", {"vibrateOn"}, {"vibrateOff"}},
    };
    openSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(driver->press(c.button));
        // Reading the flushed copy makes this fail if a press only leaves its value pending.
        EXPECT_EQ(store.flushedString(c.key), c.stored);
        for (const char* name : c.disabled) EXPECT_FALSE(driver->enabled(name)) << name;
        for (const char* name : c.enabled) EXPECT_TRUE(driver->enabled(name)) << name;
    }
    EXPECT_EQ(settings().Quality(), 0);
    EXPECT_TRUE(settings().ControllerTilt());
    EXPECT_TRUE(settings().IsVibrate());
}

TEST_F(SettingsTest, AStoredQualityOutsideTheRangeLeavesTheButtonsUntilOneIsPressed) {
    // 7 matches none of the button values 0 to 2, so no button counts as the current choice and
    // all three stay enabled.
    settings().Quality(7);
    openSettings();
    for (const char* name : {"lowQualityButton", "mediumQualityButton", "highQualityButton"}) EXPECT_TRUE(driver->enabled(name)) << name;
    ASSERT_TRUE(driver->press("mediumQualityButton"));
    EXPECT_EQ(store.flushedString("quality"), "1");
}

TEST_F(SettingsTest, AnUntouchedScreenWritesNothingAndKeepsAnOddVolume) {
    settings().MusicVolume(75.5f);
    openSettings();
    // Counted after opening, so flushes made on the way to the screen do not matter.
    const int flushes = store.flushCount();
    frames(30);
    EXPECT_EQ(store.pendingCount(), 0u) << "no slider moved, so nothing was written";
    EXPECT_EQ(store.flushCount(), flushes);
    EXPECT_EQ(store.getString("music"), "75.5");
    EXPECT_FLOAT_EQ(slider("musicBar").value(), 75.5f);
}

TEST_F(SettingsTest, DraggingTheMusicSliderIsHeardAtOnceAndFlushedLater) {
    openSettings();
    auto* sound = engine::GameObject::findObjectOfType<MainMenuSound>();
    ASSERT_TRUE(driver->dragSlider("musicBar", 40.0f));
    frames(1);
    const float value = slider("musicBar").value();
    // A drag may land slightly off its target, hence the tolerance; the checks below use the value
    // really reached.
    EXPECT_NEAR(value, 40.0f, 1.0f);
    EXPECT_EQ(settings().MusicVolume(), value);
    // The setting runs to 100 and the audio source to 1, so a value of 40 plays at 0.4.
    EXPECT_FLOAT_EQ(sound->mainMusic->volume(), value / 100.0f);
    EXPECT_EQ(store.flushedString("music"), "100") << "not flushed until a button flushes";
    ASSERT_TRUE(driver->dragSlider("handlingBar", 10.0f));
    frames(1);
    EXPECT_NEAR(settings().Sensitivity(), 10.0f, 1.0f);
    ASSERT_TRUE(driver->press("touchButton"));
    // The button's flush covers the whole store, not just its own key, so the music value left
    // pending by the drag goes out with it.
    EXPECT_NE(store.flushedString("music"), "100");
}

TEST_F(SettingsTest, TheFeedbackMessageIsEscapedWithoutPlusSigns) {
    const std::string link = SettingScripts::feedbackLink("help@example.test", "Turbo Ace");
    // In a mailto link a plus sign is a literal character, not a space, so spaces have to be %20
    // and a real plus %2B.
    EXPECT_EQ(link.find('+'), std::string::npos);
    EXPECT_EQ(link.rfind("mailto:help@example.test?subject=Feedback%20for%20game%21&body=", 0), 0u) << link;
    EXPECT_NE(link.find("&body=I%20am%20Turbo%20Ace.%20%0AHow%20do%20you%20feel%20about%20this%20game%3F%0A"), std::string::npos) << link;
    EXPECT_NE(SettingScripts::feedbackLink("a@b.test", "1+1").find("1%2B1"), std::string::npos);

    openSettings();
    ASSERT_TRUE(driver->press("feedBack"));
    EXPECT_TRUE(urls.urls().empty()) << "no address, no message";
    // Set with the screen already open, as is the name below: both are read at the moment of the
    // press.
    SettingScripts::feedbackAddress = "help@example.test";
    profile().PlayerName("Turbo Ace");
    ASSERT_TRUE(driver->press("feedBack"));
    ASSERT_EQ(urls.urls().size(), 1u);
    EXPECT_EQ(urls.urls()[0], SettingScripts::feedbackLink("help@example.test", "Turbo Ace"));
}

} // namespace
} // namespace vantorel
