#pragma once

namespace engine {

// The engine's clocks. Scaled time stops at a time scale of 0; unscaled and real time never do.
// Inside a fixed step, deltaTime() is the fixed step and time() the fixed time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
    static float fixedTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float seconds);
    static float timeScale();
    static void setTimeScale(float scale);
    static float maximumDeltaTime();
    static long long frameCount();
    static bool inFixedStep();
    // Starts every clock again from zero, with no part of a step carried, as at start-up; the
    // step, the limit, the scale and the frame count are kept. So a run that follows another in
    // the same process steps exactly as a run of its own does.
    static void restartClocks();

    // The frame loop's own state (engine/core/time_state.hpp); not for game code.
    struct State;
    static State& state();
};

} // namespace engine
