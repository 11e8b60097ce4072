#pragma once

#include <string_view>

#include "data/profile.hpp"

namespace vantorel {

// Volumes, steering sensitivity, vibration, tilt or touch steering and graphics quality.
// Property writes go through to the preference store without a flush; the settings screens
// flush after each change. No range is enforced.
class Settings : public Profile {
public:
    static constexpr std::string_view SOUND = "sound";
    static constexpr std::string_view MUSIC = "music";
    static constexpr std::string_view SENSITIVITY = "sensitivity";
    static constexpr std::string_view VIBRATE = "vibrate";
    static constexpr std::string_view CONTROLLER = "controllerTilt";
    static constexpr std::string_view QUALITY = "quality";

    float soundVolume = 0.0f;  // 0 to 100
    float musicVolume = 0.0f;  // 0 to 100
    float sensitivity = 0.0f;  // 0 to 100
    bool isVibrate = false;
    bool controllerTilt = false; // true: tilt steering; false: touch steering
    int quality = 0;           // 0 low, 1 medium, 2 high

    float SoundVolume() const { return soundVolume; }
    void SoundVolume(float value);
    float MusicVolume() const { return musicVolume; }
    void MusicVolume(float value);
    float Sensitivity() const { return sensitivity; }
    void Sensitivity(float value);
    bool IsVibrate() const { return isVibrate; }
    void IsVibrate(bool value);
    bool ControllerTilt() const { return controllerTilt; }
    void ControllerTilt(bool value);
    int Quality() const { return quality; }
    void Quality(int value);

    void saveDefaultValue() override;
    void load() override;
};

} // namespace vantorel
