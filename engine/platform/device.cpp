/*
 * Keeps the device and application settings in one process-wide State that the static setters
 * write and the getters read back; nothing here touches a window or the hardware. Sizes are
 * checked before they are stored, the other values are stored as given. The quit request is not
 * part of State: it is passed on to Engine.
 */
#include "engine/platform/device.hpp"

#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"

namespace engine {
namespace {

struct State {
    int vibrations = 0;
    int screenWidth = 800;
    int screenHeight = 480;
    std::optional<Device::Resolution> requested;
    int targetFrameRate = Device::kNoFrameRateTarget;
    int sleepTimeout = Device::kSystemSleepSetting;
    bool runInBackground = false;
};

// Built on the first call, so it can be used during static initialisation in any order.
State& state() {
    static State s;
    return s;
}

} // namespace

void Device::vibrate() { ++state().vibrations; }
int Device::vibrationCount() { return state().vibrations; }

int Device::screenWidth() { return state().screenWidth; }
int Device::screenHeight() { return state().screenHeight; }

void Device::setScreenSize(int width, int height) {
    // Both sides are checked before either is written, so a refused size leaves the previous pair
    // whole.
    if (width <= 0 || height <= 0) {
        Log::warning("Device: screen size " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return;
    }
    state().screenWidth = width;
    state().screenHeight = height;
}

void Device::setResolution(int width, int height, bool fullScreen) {
    if (width <= 0 || height <= 0) {
        Log::warning("Device: resolution " + std::to_string(width) + " x " + std::to_string(height) + " refused");
        return;
    }
    // Only records the wish: screenWidth() and screenHeight() keep their values until
    // setScreenSize() is called.
    state().requested = Resolution{width, height, fullScreen};
}

std::optional<Device::Resolution> Device::requestedResolution() { return state().requested; }

int Device::targetFrameRate() { return state().targetFrameRate; }
void Device::setTargetFrameRate(int framesPerSecond) { state().targetFrameRate = framesPerSecond; }
int Device::sleepTimeout() { return state().sleepTimeout; }
void Device::setSleepTimeout(int timeout) { state().sleepTimeout = timeout; }
bool Device::runInBackground() { return state().runInBackground; }
void Device::setRunInBackground(bool run) { state().runInBackground = run; }

void Device::quit() { Engine::requestQuit(); }
bool Device::quitRequested() { return Engine::quitRequested(); }

void Device::resetForTests() { state() = State{}; }

} // namespace engine
