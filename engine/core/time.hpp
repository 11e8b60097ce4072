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

    // The frame loop's own state (engine/core/time_state.hpp); not for game code.
    struct State;
    static State& state();
};

} // namespace engine
