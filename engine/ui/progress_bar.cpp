/*
 * Keeps a value within a range and paints it as a filled part of the frame.
 */
#include "engine/ui/progress_bar.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/canvas.hpp"

namespace engine {

ProgressBar::ProgressBar(std::string name) : Control(ControlKind::ProgressBar, std::move(name)) {}

void ProgressBar::setRange(float min, float max) {
    // Swapped bounds are put in order, as std::clamp needs min_ <= max_.
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // Clamps the old value to the new range: 80 in 0..100 becomes 50 in 0..50.
    setValue(value_);
}

void ProgressBar::setValue(float v) { value_ = std::isnan(v) ? min_ : std::clamp(v, min_, max_); }

// An empty range counts as 0 and avoids dividing by zero; 30 in 20..40 gives 0.5.
std::optional<float> ProgressBar::fill() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }

bool ProgressBar::setFloat(std::string_view p, float v) {
    if (p == "value") {
        setValue(v);
        return true;
    }
    return Control::setFloat(p, v);
}

std::optional<float> ProgressBar::getFloat(std::string_view p) const {
    if (p == "value") return value_;
    return Control::getFloat(p);
}

void ProgressBar::paint(const Rect& frame) const {
    const glm::vec4 c = drawColor();
    if (background_) background_.draw(frame, c);
    else Canvas::drawRect(frame, glm::vec4(0.1f, 0.1f, 0.1f, 0.8f * c.a));
    const float f = *fill();
    if (progress_) {
        progress_.draw(frame, c, f, direction_);
    } else if (f > 0.0f) {
        // Only the size shrinks, so the bar grows from the frame's x, y corner.
        Rect r = frame;
        if (direction_ == FillDirection::Horizontal) r.width *= f;
        else r.height *= f;
        Canvas::drawRect(r, c);
    }
}

} // namespace engine
