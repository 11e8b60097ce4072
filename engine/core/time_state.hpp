#pragma once

#include "engine/core/time.hpp"

namespace engine {

// Internal clock state, advanced by the frame loop. Doubles so that long runs do not drift.
struct Time::State {
    double delta = 0.0;
    double unscaledDelta = 0.0;
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double fixedTime = 0.0;
    // Held at float precision so that frames of exactly the step (0.02f) make one step each.
    double fixedDelta = static_cast<double>(0.02f);
    double fixedAccumulator = 0.0;
    double levelLoadTime = 0.0;
    double maximumDelta = 1.0 / 3.0;
    float timeScale = 1.0f;
    long long frameCount = 0;
    bool inFixedStep = false;
};

} // namespace engine
