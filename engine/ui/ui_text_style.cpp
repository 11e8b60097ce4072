/*
 * Builds the settings and string handed to the canvas, applying the shrink or ellipsis fit only
 * when wrapping is off.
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

TextSettings UiTextStyle::fittedSettings(std::string_view text, float width) const {
    TextSettings t = settings();
    // The last argument is the floor: a style of size 16 passes 8.
    if (fit == TextFit::Shrink && !wordWrap) t.size = Font::fittingSize(text, width, t, fontSize, fontSize * 0.5f);
    return t;
}

std::string UiTextStyle::fittedText(std::string_view text, float width) const {
    if (fit != TextFit::Ellipsis || wordWrap) return std::string(text);
    return Font::ellipsized(text, width, settings());
}

glm::vec2 UiTextStyle::draw(const Rect& rect, std::string_view text, const glm::vec4& color) const {
    // Empty or fully transparent text returns a zero size, so an invisible draw cannot be used to
    // measure a block.
    if (text.empty() || color.a <= 0.0f) return {0.0f, 0.0f};
    if (fit == TextFit::Overflow) return Canvas::drawText(rect, text, settings(), color);
    return Canvas::drawText(rect, fittedText(text, rect.width), fittedSettings(text, rect.width), color);
}

} // namespace engine
