#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.hpp"

namespace engine {
class Button;
class Slider;
class UiLayout;
} // namespace engine

namespace vantorel {

class MainMenuSound;

// The settings dialog of the main menu: quality, steering and vibration as radio groups (the
// button of the current choice is the disabled one), and the music, sound and handling sliders on
// the 0 to 100 scale of Settings, written as they move.
class SettingScripts : public engine::Component {
public:
    // The feedback message's address; empty until set (the program's settings give it).
    static std::string feedbackAddress;

    MainMenuSound* mainMenuSound = nullptr;
    engine::Button* lowQualityButton = nullptr;
    engine::Button* mediumQualityButton = nullptr;
    engine::Button* highQualityButton = nullptr;
    engine::Button* touchButton = nullptr;
    engine::Button* tiltButton = nullptr;
    engine::Button* vibrateOn = nullptr;
    engine::Button* vibrateOff = nullptr;
    engine::Slider* musicBar = nullptr;
    engine::Slider* soundBar = nullptr;
    engine::Slider* handlingBar = nullptr;

    explicit SettingScripts(MainMenuSound* sound) : mainMenuSound(sound) {}

    void bindControls(engine::UiLayout& layout);

    void lowQualityOnClick();
    void mediumQualityOnClick();
    void highQualityOnClick();
    void touchOnClick();
    void tiltOnClick();
    void vibrateOnClick();
    void vibrateOffClick();
    void feedBack();

    // The mail link feedBack opens.
    static std::string feedbackLink(std::string_view address, std::string_view playerName);

    void start() override;
    void update() override;

private:
    static std::string MyEscapeURL(std::string_view url);
    void showQuality(int quality);
    void showSteering(bool tilt);
    void showVibration(bool on);
};

} // namespace vantorel
