/*
 * Reads and sets one clock state shared by the whole process, which the frame loop reaches through
 * state(). The getters narrow its doubles to float only on the way out, and inFixedStep switches
 * deltaTime() and time() to the fixed clock.
 */
#include "engine/core/time.hpp"

#include "engine/core/time_state.hpp"

namespace engine {

Time::State& Time::state() {
    static State s;
    return s;
}

float Time::deltaTime() { return state().inFixedStep ? static_cast<float>(state().fixedDelta) : static_cast<float>(state().delta); }
float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDelta); }
float Time::time() { return state().inFixedStep ? static_cast<float>(state().fixedTime) : static_cast<float>(state().time); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
// Subtracted as doubles before narrowing, so a short time after a late load keeps its precision.
// It follows the frame's time even inside a fixed step.
float Time::timeSinceLevelLoad() { return static_cast<float>(state().time - state().levelLoadTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().realtime); }
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDelta); }
void Time::setFixedDeltaTime(float seconds) {
    // A zero or negative step leaves the old one in place.
    if (seconds > 0.0f) state().fixedDelta = static_cast<double>(seconds);
}
float Time::timeScale() { return state().timeScale; }
void Time::setTimeScale(float scale) { state().timeScale = scale < 0.0f ? 0.0f : scale; }
float Time::maximumDeltaTime() { return static_cast<float>(state().maximumDelta); }
long long Time::frameCount() { return state().frameCount; }
bool Time::inFixedStep() { return state().inFixedStep; }
void Time::restartClocks() {
    State& s = state();
    s.delta = s.unscaledDelta = 0.0;
    s.time = s.unscaledTime = s.realtime = s.fixedTime = 0.0;
    s.fixedAccumulator = 0.0;
    // Must go back with time, else timeSinceLevelLoad() would turn negative: 0 - 30 after a load
    // at 30.
    s.levelLoadTime = 0.0;
}

} // namespace engine
