#pragma once

#include <string>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text_style.hpp"

namespace engine {

// A box that flips its check on each click, with a caption to its right.
class CheckBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::CheckBox;
    explicit CheckBox(std::string name = "CheckBox");

    bool isChecked() const { return checked_; }
    // Fires checkChanged only when the value changes.
    void setChecked(bool on);
    Signal<Control&, bool> checkChanged;

    std::string text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    UiTextStyle& textStyle() { return style_; }
    void setBoxImage(UiImage image) { box_ = std::move(image); }
    void setCheckImage(UiImage image) { check_ = std::move(image); }

    std::optional<float> fill() const override { return checked_ ? 1.0f : 0.0f; }
    void clicked(MouseEvent&) override { setChecked(!checked_); }
    void paint(const Rect& frame) const override;

private:
    bool checked_ = false;
    std::string text_;
    UiTextStyle style_;
    UiImage box_, check_;
};

} // namespace engine
