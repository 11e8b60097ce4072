/*
 * Keeps the settings screen's buttons and sliders in step with the stored Settings that
 * ProfileManager holds. bindControls has to run first, because start and update use the pointers
 * it fills. start then copies the stored values into the controls; after that a choice button
 * stores its value at once and flushes the preferences, while update polls the sliders and stores
 * those that differ. feedBack stands apart: it builds a mail link from the static feedbackAddress
 * and the player's name.
 */
#include "frontend/setting_scripts.hpp"

#include "data/profile_manager.hpp"
#include "data/settings.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/net/url_escape.hpp"
#include "engine/platform/url_opener.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

std::string SettingScripts::feedbackAddress;

void SettingScripts::bindControls(engine::UiLayout& layout) {
    lowQualityButton = &layout.bind<engine::Button>("lowQualityButton");
    mediumQualityButton = &layout.bind<engine::Button>("mediumQualityButton");
    highQualityButton = &layout.bind<engine::Button>("highQualityButton");
    touchButton = &layout.bind<engine::Button>("touchButton");
    tiltButton = &layout.bind<engine::Button>("tiltButton");
    vibrateOn = &layout.bind<engine::Button>("vibrateOn");
    vibrateOff = &layout.bind<engine::Button>("vibrateOff");
    musicBar = &layout.bind<engine::Slider>("musicBar");
    soundBar = &layout.bind<engine::Slider>("soundBar");
    handlingBar = &layout.bind<engine::Slider>("handlingBar");
    // The handlers capture this, so the component has to stay alive for as long as the layout can
    // fire them.
    MenuControls::onClick(layout, "lowQualityButton", [this] { lowQualityOnClick(); });
    MenuControls::onClick(layout, "mediumQualityButton", [this] { mediumQualityOnClick(); });
    MenuControls::onClick(layout, "highQualityButton", [this] { highQualityOnClick(); });
    MenuControls::onClick(layout, "touchButton", [this] { touchOnClick(); });
    MenuControls::onClick(layout, "tiltButton", [this] { tiltOnClick(); });
    MenuControls::onClick(layout, "vibrateOn", [this] { vibrateOnClick(); });
    MenuControls::onClick(layout, "vibrateOff", [this] { vibrateOffClick(); });
    MenuControls::onClick(layout, "feedBack", [this] { feedBack(); });
}

// The current choice is disabled so that it cannot be pressed again. Quality 1, for example,
// leaves low and high enabled and medium disabled.
void SettingScripts::showQuality(int quality) {
    if (quality < 0 || quality > 2) return; // a damaged value leaves the buttons as they are
    lowQualityButton->setEnabled(quality != 0);
    mediumQualityButton->setEnabled(quality != 1);
    highQualityButton->setEnabled(quality != 2);
}

// The two buttons are opposites: with tilt true the touch button can be pressed and the tilt
// button cannot.
void SettingScripts::showSteering(bool tilt) {
    touchButton->setEnabled(tilt);
    tiltButton->setEnabled(!tilt);
}

void SettingScripts::showVibration(bool on) {
    vibrateOn->setEnabled(!on);
    vibrateOff->setEnabled(on);
}

// The sliders must take the stored values here before the first update; otherwise update would see
// their initial positions as moves and store those over the player's settings.
void SettingScripts::start() {
    const Settings& settings = *ProfileManager::setttings;
    showQuality(settings.Quality());
    showSteering(settings.ControllerTilt());
    showVibration(settings.IsVibrate());
    musicBar->setValue(settings.MusicVolume());
    soundBar->setValue(settings.SoundVolume());
    handlingBar->setValue(settings.Sensitivity());
    mainMenuSound->mainMusic->setVolume(MainMenuSound::musicVolume());
    mainMenuSound->mainMusic->play();
}

void SettingScripts::update() {
    Settings& settings = *ProfileManager::setttings;
    // Exact: only a moved slider writes, so an untouched screen leaves the stored values alone.
    if (settings.MusicVolume() != musicBar->value()) settings.MusicVolume(musicBar->value());
    if (settings.SoundVolume() != soundBar->value()) settings.SoundVolume(soundBar->value());
    if (settings.Sensitivity() != handlingBar->value()) settings.Sensitivity(handlingBar->value());
    // Taken after the stores above and on each update, so the music can follow the slider while it
    // is being dragged.
    mainMenuSound->mainMusic->setVolume(MainMenuSound::musicVolume());
}

// The choice handlers share one pattern: click sound, buttons redrawn, value stored, preferences
// flushed. The flush is part of the click, whereas the slider values in update are stored without
// one.
void SettingScripts::lowQualityOnClick() {
    mainMenuSound->ButtonClick();
    showQuality(0);
    ProfileManager::setttings->Quality(0);
    engine::Preferences::store().flush();
}

void SettingScripts::mediumQualityOnClick() {
    mainMenuSound->ButtonClick();
    showQuality(1);
    ProfileManager::setttings->Quality(1);
    engine::Preferences::store().flush();
}

void SettingScripts::highQualityOnClick() {
    mainMenuSound->ButtonClick();
    showQuality(2);
    ProfileManager::setttings->Quality(2);
    engine::Preferences::store().flush();
}

void SettingScripts::touchOnClick() {
    mainMenuSound->ButtonClick();
    showSteering(false);
    ProfileManager::setttings->ControllerTilt(false);
    engine::Preferences::store().flush();
}

void SettingScripts::tiltOnClick() {
    mainMenuSound->ButtonClick();
    showSteering(true);
    ProfileManager::setttings->ControllerTilt(true);
    engine::Preferences::store().flush();
}

void SettingScripts::vibrateOnClick() {
    mainMenuSound->ButtonClick();
    showVibration(true);
    ProfileManager::setttings->IsVibrate(true);
    engine::Preferences::store().flush();
}

void SettingScripts::vibrateOffClick() {
    mainMenuSound->ButtonClick();
    showVibration(false);
    ProfileManager::setttings->IsVibrate(false);
    engine::Preferences::store().flush();
}

// In a mail link a '+' stands for itself and not for a space, so each '+' left by the escape
// becomes "%20".
std::string SettingScripts::MyEscapeURL(std::string_view url) {
    std::string escaped = engine::urlEscape(url);
    // The replacement is three characters long, so the search resumes three further on. In "a+b+c"
    // the first '+' is at 1, the text becomes "a%20b+c", and the search goes on from 4 and finds
    // the next at 5.
    for (std::size_t at = escaped.find('+'); at != std::string::npos; at = escaped.find('+', at + 3)) escaped.replace(at, 1, "%20");
    return escaped;
}

// Subject and body are escaped separately, before they are joined, so the '?', '&' and '=' that
// divide the link stay as they are. The address goes in unchanged and has to be fit for a link
// already.
std::string SettingScripts::feedbackLink(std::string_view address, std::string_view playerName) {
    const std::string subject = MyEscapeURL("Feedback for game!");
    const std::string body = MyEscapeURL("I am " + std::string(playerName) + ". \nHow do you feel about this game?\n");
    return "mailto:" + std::string(address) + "?subject=" + subject + "&body=" + body;
}

void SettingScripts::feedBack() {
    // With no address there is nobody to write to, so the click only leaves a warning in the log.
    if (feedbackAddress.empty()) {
        engine::Log::warning("Settings: no feedback address is set; the feedback message is not opened");
        return;
    }
    engine::UrlOpener::open(feedbackLink(feedbackAddress, ProfileManager::userProfile->PlayerName()));
}

} // namespace vantorel
