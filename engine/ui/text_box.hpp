#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text_style.hpp"

namespace engine {

// One line of editable text. A click focuses it; typed characters go in at the cursor,
// Backspace and Delete remove, Left/Right/Home/End move, Return submits and Escape leaves.
class TextBox : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::TextBox;
    explicit TextBox(std::string name = "TextBox");

    std::string text() const override { return text_; }
    // Puts the cursor at the end; longer text than maxLength is cut (whole characters). Text that
    // is not UTF-8 is refused (logged, false) and the box keeps its text.
    bool setText(std::string text);
    std::size_t maxLength() const { return maxLength_; }
    void setMaxLength(std::size_t n) { maxLength_ = n; } // 0: no limit
    std::size_t cursor() const { return cursor_; }       // byte offset in text()
    bool hasFocus() const { return focused_; }

    Signal<Control&, const std::string&> textChanged;
    Signal<Control&, const std::string&> textSubmitted;

    UiTextStyle& textStyle() { return style_; }
    const glm::vec4& textColor() const { return textColor_; }
    void setTextColor(const glm::vec4& c) { textColor_ = c; }
    void setBackground(UiImage image) { background_ = std::move(image); }

    bool takesFocus() const override { return true; }
    void focusChanged(bool focused) override;
    void keyDown(const Event& e) override;
    void paint(const Rect& frame) const override;

    // Set by the root when Return or Escape should end the editing.
    bool wantsBlur() const { return wantsBlur_; }
    void clearBlurRequest() { wantsBlur_ = false; }

private:
    std::size_t characters() const;
    void changed();

    std::string text_;
    std::size_t maxLength_ = 0;
    std::size_t cursor_ = 0;
    bool focused_ = false;
    bool wantsBlur_ = false;
    UiTextStyle style_;
    glm::vec4 textColor_{0.0f, 0.0f, 0.0f, 1.0f};
    UiImage background_;
};

} // namespace engine
