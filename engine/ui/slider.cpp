/*
 * Converts between a value and a thumb position. Pressing and dragging go through follow() to
 * setValue(), which alone stores the value and fires the signal; painting goes back through
 * pointFor(). The two conversions are inverses over the same travel, so they must change together.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/format.hpp"
#include "engine/render/canvas.hpp"

namespace engine {

Slider::Slider(std::string name) : Control(ControlKind::Slider, std::move(name)) {}

void Slider::setRange(float min, float max) {
    // Swapped bounds are put in order, as std::clamp needs the lower one first.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    setValue(value_);
}

void Slider::setValue(float v) {
    // NaN would pass the clamp and differ from every stored value.
    if (std::isnan(v)) v = min_;
    v = std::clamp(v, min_, max_);
    // Steps count from the minimum. In 0 to 10 with step 4, 5 snaps to 4, while 10 rounds up to 12
    // and is clamped back to 10.
    if (step_ > 0.0f) v = std::clamp(min_ + std::round((v - min_) / step_) * step_, min_, max_);
    if (v == value_) return;
    value_ = v;
    valueChanged(*this, value_);
}

std::optional<float> Slider::fill() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

std::string Slider::text() const { return Format::shortest(value_); }

bool Slider::setFloat(std::string_view p, float v) {
    if (p == "value") {
        setValue(v);
        return true;
    }
    return Control::setFloat(p, v);
}

std::optional<float> Slider::getFloat(std::string_view p) const {
    if (p == "value") return value_;
    return Control::getFloat(p);
}

float Slider::pointFor(float v) const {
    const Rect f = frameRect();
    // The thumb stays inside the frame: width 116 and thumb 16 leave 100 of travel, with centres
    // from 8 to 108.
    const float travel = std::max(f.width - thumbWidth_, 0.0f);
    const float t = max_ > min_ ? (std::clamp(v, min_, max_) - min_) / (max_ - min_) : 0.0f;
    return f.x + thumbWidth_ * 0.5f + t * travel;
}

void Slider::follow(float x) {
    const Rect f = frameRect();
    const float travel = std::max(f.width - thumbWidth_, 0.0f);
    const float t = travel > 0.0f ? std::clamp((x - f.x - thumbWidth_ * 0.5f) / travel, 0.0f, 1.0f) : 0.0f;
    setValue(min_ + t * (max_ - min_));
}

void Slider::paint(const Rect& frame) const {
    const glm::vec4 c = drawColor();
    const Rect bar{frame.x, frame.y + frame.height * 0.35f, frame.width, frame.height * 0.3f};
    if (track_) track_.draw(frame, c);
    else Canvas::drawRect(bar, glm::vec4(0.2f, 0.2f, 0.2f, c.a));
    // pointFor() works from frameRect(), so the result is shifted to the frame being painted.
    const float cx = pointFor(value_) - frameRect().x + frame.x;
    const Rect thumb{cx - thumbWidth_ * 0.5f, frame.y, thumbWidth_, frame.height};
    if (thumb_) thumb_.draw(thumb, c);
    else Canvas::drawRect(thumb, c);
}

} // namespace engine
