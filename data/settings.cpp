/*
 * Keeps the game settings in fields mirrored to the preference store.
 */
#include "data/settings.hpp"

namespace vantorel {

void Settings::SoundVolume(float value) { soundVolume = value; setFloat(SOUND, value); }
void Settings::MusicVolume(float value) { musicVolume = value; setFloat(MUSIC, value); }
void Settings::Sensitivity(float value) { sensitivity = value; setFloat(SENSITIVITY, value); }
void Settings::IsVibrate(bool value) { isVibrate = value; setBool(VIBRATE, value); }
void Settings::ControllerTilt(bool value) { controllerTilt = value; setBool(CONTROLLER, value); }
void Settings::Quality(int value) { quality = value; setInt(QUALITY, value); }

// Goes through the setters so that fields and stored keys agree.
void Settings::saveDefaultValue() {
    SoundVolume(100.0f);
    MusicVolume(100.0f);
    Sensitivity(75.0f);
    IsVibrate(true);
    ControllerTilt(true);
    Quality(0);
}

// Assigns fields directly, avoiding a rewrite of each key. An absent key reads as zero or false,
// not as the default above.
void Settings::load() {
    soundVolume = getFloat(SOUND);
    musicVolume = getFloat(MUSIC);
    sensitivity = getFloat(SENSITIVITY);
    isVibrate = getBool(VIBRATE);
    controllerTilt = getBool(CONTROLLER);
    quality = getInt(QUALITY);
}

} // namespace vantorel
