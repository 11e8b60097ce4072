/*
 * Drives an animation from elapsed time to an eased fraction. play() resets the clock; advance()
 * adds time, takes off the delay, folds the rest by loop mode and hands the eased result to
 * apply().
 */
#include "engine/ui/tween.hpp"

#include <cmath>

namespace engine {

float applyEasing(Easing e, float t) {
    switch (e) {
    case Easing::Linear: return t;
    case Easing::EaseInQuad: return t * t;
    case Easing::EaseOutQuad: return t * (2.0f - t);
    case Easing::EaseInOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
    case Easing::EaseOutBack: {
        const float s = 1.70158f, u = t - 1.0f;
        // Overshoots before settling: t = 0.5 gives about 1.09, and t = 1 gives 1.
        return u * u * ((s + 1.0f) * u + s) + 1.0f;
    }
    }
    return t;
}

Tween::Tween(std::string name, std::string kind) : name_(std::move(name)), kind_(std::move(kind)) {}

void Tween::play() {
    playing_ = true;
    elapsed_ = 0.0f;
    // Writes the start value at once rather than on the next advance; with no duration the tween
    // also completes here.
    if (delay_ <= 0.0f) advance(0.0f, 0.0f);
}

void Tween::stop() { playing_ = false; }

void Tween::advance(float scaledSeconds, float unscaledSeconds) {
    if (!playing_) return;
    elapsed_ += time_ == TweenTime::Scaled ? scaledSeconds : unscaledSeconds;
    const float running = elapsed_ - delay_;
    if (running < 0.0f) return;
    if (duration_ <= 0.0f) {
        apply(applyEasing(easing_, 1.0f));
        // Cleared before the signal, so a handler can call play() again.
        playing_ = false;
        completed(*this);
        return;
    }
    float t = running / duration_;
    switch (loop_) {
    case TweenLoop::Once:
        if (t >= 1.0f) {
            apply(applyEasing(easing_, 1.0f));
            playing_ = false;
            completed(*this);
            return;
        }
        break;
    case TweenLoop::Loop: t = t - std::floor(t); break;
    case TweenLoop::PingPong: {
        const float k = std::fmod(t, 2.0f);
        // Odd passes run backwards: 1.25 durations give 0.75, and 2.25 give 0.25.
        t = k <= 1.0f ? k : 2.0f - k;
        break;
    }
    }
    apply(applyEasing(easing_, t));
}

} // namespace engine
