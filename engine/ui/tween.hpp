#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/ui/ui_signal.hpp"

namespace engine {

enum class Easing { Linear, EaseInQuad, EaseOutQuad, EaseInOutQuad, EaseOutBack };
enum class TweenLoop { Once, Loop, PingPong };
// Scaled time stops at a time scale of 0; unscaled time keeps running (pause and result screens).
enum class TweenTime { Scaled, Unscaled };

float applyEasing(Easing easing, float t);

// An animation of one property of a control from a start value to an end value.
class Tween {
public:
    Tween(std::string name, std::string kind);
    virtual ~Tween() = default;

    const std::string& name() const { return name_; }
    const std::string& kind() const { return kind_; }
    float duration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }
    float delay() const { return delay_; }
    void setDelay(float seconds) { delay_ = seconds; }
    Easing easing() const { return easing_; }
    void setEasing(Easing e) { easing_ = e; }
    TweenLoop loop() const { return loop_; }
    void setLoop(TweenLoop l) { loop_ = l; }
    TweenTime timeMode() const { return time_; }
    void setTimeMode(TweenTime t) { time_ = t; }
    const std::vector<std::string>& groups() const { return groups_; }
    void addGroup(std::string group) { groups_.push_back(std::move(group)); }

    // Starts from the start value (again, when already playing).
    void play();
    // Stops where it is.
    void stop();
    bool isPlaying() const { return playing_; }
    float elapsed() const { return elapsed_; }

    // Advances by the clock the tween runs on.
    void advance(float scaledSeconds, float unscaledSeconds);
    Signal<Tween&> completed;

protected:
    virtual void apply(float t) = 0; // t after easing, 0 at the start value, 1 at the end value

private:
    std::string name_, kind_;
    float duration_ = 1.0f;
    float delay_ = 0.0f;
    Easing easing_ = Easing::Linear;
    TweenLoop loop_ = TweenLoop::Once;
    TweenTime time_ = TweenTime::Scaled;
    std::vector<std::string> groups_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
};

// A tween of a value of type T written through a setter (a control's property).
template <class T>
class TypedTween : public Tween {
public:
    using Setter = std::function<void(const T&)>;
    TypedTween(std::string name, std::string kind, Setter setter)
        : Tween(std::move(name), std::move(kind)), setter_(std::move(setter)) {}

    const T& startValue() const { return from_; }
    void setStartValue(const T& v) { from_ = v; }
    const T& endValue() const { return to_; }
    void setEndValue(const T& v) { to_ = v; }

protected:
    void apply(float t) override {
        if (setter_) setter_(from_ + (to_ - from_) * t);
    }

private:
    Setter setter_;
    T from_{}, to_{};
};

using TweenFloat = TypedTween<float>;
using TweenVec2 = TypedTween<glm::vec2>;
using TweenVec3 = TypedTween<glm::vec3>;
using TweenColor = TypedTween<glm::vec4>;

} // namespace engine
