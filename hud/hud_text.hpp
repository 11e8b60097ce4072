#pragma once

#include <string>

namespace vantorel {

// The HUD's texts and number forms.
struct HudText {
    // Whole minutes ":" whole seconds, no leading zeros (65 s reads "1:5").
    static std::string raceTime(float seconds);
    // Metres per second as whole km/h, cut towards zero.
    static std::string speed(float metresPerSecond);
    // "DRIFT: 1.25", "AIR: 0.50".
    static std::string driftNotice(float seconds);
    static std::string airNotice(float seconds);
    static std::string obstacleNotice(int total);
    static std::string nitroNotice(int percent);
    static std::string coinNotice(int coins);
    // The power-up notice: the kind's 28-character prefix, then rank + 1.
    static std::string powerUpNotice(int kind, int rank);
    static std::string respawnCount(float secondsLeft);
    static std::string eliminationWarning(float secondsLeft);
    // Minutes, seconds and thousandths of a time-trial result ("01", "05", "432").
    struct TrialTime {
        std::string minutes, seconds, thousandths;
    };
    static TrialTime trialTime(float seconds);

    // Enum member names as the screens show them: upper case, "_" as " ".
    static std::string mapName(int map);
    static std::string modeName(int mode);
    static std::string carName(int carName);
};

} // namespace vantorel
