/*
 * Declares a display control that keeps a value within a range and reports its filled share
 * through fill(). It has no change signal of its own; callers push values in and painting reads
 * them back.
 */
#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// A bar filled in proportion to its value within its range.
class ProgressBar : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::ProgressBar;
    explicit ProgressBar(std::string name = "ProgressBar");

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    void setValue(float value); // clamped to the range
    FillDirection fillDirection() const { return direction_; }
    void setFillDirection(FillDirection d) { direction_ = d; }
    // Takes the image by value and moves it in, so an image passed as an lvalue stays with the
    // caller as a copy.
    void setBackground(UiImage image) { background_ = std::move(image); }
    void setProgressImage(UiImage image) { progress_ = std::move(image); }

    std::optional<float> fill() const override;
    bool setFloat(std::string_view property, float value) override;
    std::optional<float> getFloat(std::string_view property) const override;
    void paint(const Rect& frame) const override;

private:
    // With the initial range of 0 to 1 the value is itself the filled share: 0.25 is a quarter.
    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f;
    FillDirection direction_ = FillDirection::Horizontal;
    UiImage background_, progress_;
};

} // namespace engine
