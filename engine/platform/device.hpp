#pragma once

#include <optional>

namespace engine {

// Device and application state the game sets or reads: vibration, the screen, the frame-rate
// target, sleep and background behaviour, quitting. The window layer and the frame loop act on it.
class Device {
public:
    // Values of sleepTimeout() besides a number of seconds.
    static constexpr int kNeverSleep = -1;
    static constexpr int kSystemSleepSetting = -2;
    // No frame-rate target: the platform's own pace.
    static constexpr int kNoFrameRateTarget = -1;

    struct Resolution {
        int width = 0;
        int height = 0;
        bool fullScreen = false;
        bool operator==(const Resolution&) const = default;
    };

    // A desktop cannot vibrate; the calls are counted so tests can see them.
    static void vibrate();
    static int vibrationCount();

    // The drawable size in pixels: the window's, or 800 x 480 when headless.
    static int screenWidth();
    static int screenHeight();
    // Set by the window layer; a non-positive size is refused (logged).
    static void setScreenSize(int width, int height);

    // The resolution the game asked for, for the window layer to apply; nullopt until asked.
    static void setResolution(int width, int height, bool fullScreen);
    static std::optional<Resolution> requestedResolution();

    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    static int sleepTimeout();
    static void setSleepTimeout(int timeout);
    static bool runInBackground();
    static void setRunInBackground(bool run);

    // Asks the frame loop to end after the current frame.
    static void quit();
    static bool quitRequested();

    // Back to the start-up state (the quit request is the frame loop's and is left alone).
    static void resetForTests();
};

} // namespace engine
