/*
 * Declares a control that stores a caption and its style, and leaves the drawing to that style.
 */
#pragma once

#include <string>

#include "engine/ui/control.hpp"
#include "engine/ui/ui_text_style.hpp"

namespace engine {

// Plain text in the control's colour; "\n" breaks lines.
class Label : public Control {
public:
    static constexpr ControlKind kKind = ControlKind::Label;
    explicit Label(std::string name = "Label");

    std::string text() const override { return text_; }
    void setText(std::string text) { text_ = std::move(text); }
    // Gives direct access to the stored style, so edits show at the next paint.
    UiTextStyle& textStyle() { return style_; }
    const UiTextStyle& textStyle() const { return style_; }

    void paint(const Rect& frame) const override;

private:
    std::string text_;
    UiTextStyle style_;
};

} // namespace engine
