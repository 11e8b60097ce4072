#pragma once

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"

namespace engine {

// A horizontal value between a minimum and a maximum, set by pressing or dragging along it.
class Slider : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Slider;
    explicit Slider(std::string name = "Slider");

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void setRange(float min, float max);
    float value() const { return value_; }
    // Clamped to the range and snapped to the step; fires valueChanged when it changes.
    void setValue(float value);
    float step() const { return step_; }
    void setStep(float step) { step_ = step; }
    float thumbWidth() const { return thumbWidth_; }
    void setThumbWidth(float w) { thumbWidth_ = w; }
    void setTrackImage(UiImage image) { track_ = std::move(image); }
    void setThumbImage(UiImage image) { thumb_ = std::move(image); }

    // The frame x of the thumb's centre for a value (drivers aim there).
    float pointFor(float value) const;

    Signal<Control&, float> valueChanged;

    std::optional<float> fill() const override;
    std::string text() const override;
    bool setFloat(std::string_view property, float value) override;
    std::optional<float> getFloat(std::string_view property) const override;
    bool capturesDrag() const override { return true; }
    void pointerDown(MouseEvent& e) override { follow(e.position.x); }
    void pointerDrag(MouseEvent& e) override { follow(e.position.x); }
    void paint(const Rect& frame) const override;

private:
    void follow(float x);

    float min_ = 0.0f, max_ = 1.0f, value_ = 0.0f, step_ = 0.0f;
    float thumbWidth_ = 16.0f;
    UiImage track_, thumb_;
};

} // namespace engine
