/*
 * Turns a control's text style into canvas text settings and draws with them.
 */
#include "engine/ui/ui_text_style.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

TextSettings UiTextStyle::settings() const {
    TextSettings t;
    t.size = fontSize;
    t.style = fontStyle;
    t.anchor = alignment;
    t.wordWrap = wordWrap;
    return t;
}

glm::vec2 UiTextStyle::draw(const Rect& rect, std::string_view text, const glm::vec4& color) const {
    // Empty or fully transparent text skips layout entirely, so its reported size is zero, not the
    // size it would occupy.
    if (text.empty() || color.a <= 0.0f) return {0.0f, 0.0f};
    return Canvas::drawText(rect, text, settings(), color);
}

} // namespace engine
