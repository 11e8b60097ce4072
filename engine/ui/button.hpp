/*
 * Declares a push button that keeps a caption, a tint and a picture per state, and tracks whether
 * the pointer holds it down. The pointer handlers only set the pressed flag; paint() reads it
 * together with the inherited enabled state to choose the look, so a change shows at the next
 * paint.
 */
#pragma once

#include <string>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text_style.hpp"

namespace engine {

// A pressable control with a caption and a picture per state (normal, pressed, disabled).
class Button : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Button;
    explicit Button(std::string name = "Button");

    std::string text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    UiTextStyle& textStyle() { return style_; }
    const glm::vec4& textColor() const { return textColor_; }
    void setTextColor(const glm::vec4& c) { textColor_ = c; }

    void setBackground(UiImage image) { normal_ = std::move(image); }
    // Tints the normal picture only (not the caption): a shade over a locked choice.
    const glm::vec4& backgroundColor() const { return backgroundColor_; }
    // Multiplied with the control's own colour, so white changes nothing.
    void setBackgroundColor(const glm::vec4& c) { backgroundColor_ = c; }
    void setPressedBackground(UiImage image) { pressedImage_ = std::move(image); }
    void setDisabledBackground(UiImage image) { disabledImage_ = std::move(image); }
    const UiImage& background() const { return normal_; }
    bool pressed() const { return pressed_; }

    void pointerDown(MouseEvent&) override { pressed_ = true; }
    void pointerUp(MouseEvent&) override { pressed_ = false; }
    void paint(const Rect& frame) const override;

protected:
    // For derived controls that report a kind of their own.
    Button(ControlKind kind, std::string name);
    // Lets a derived control set the pressed look itself; pointerDown() and pointerUp() here write
    // the same flag.
    void setPressed(bool on) { pressed_ = on; }

private:
    std::string text_;
    UiTextStyle style_;
    glm::vec4 textColor_{1.0f};
    glm::vec4 backgroundColor_{1.0f};
    UiImage normal_, pressedImage_, disabledImage_;
    bool pressed_ = false;
};

} // namespace engine
