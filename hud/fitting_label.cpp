/*
 * Fits a label into a width either by lowering the font size or by cutting the text, measuring
 * with the skin's current label style.
 */
#include "hud/fitting_label.hpp"

#include <algorithm>

#include "engine/gui/gui.hpp"
#include "engine/render/font.hpp"

namespace vantorel {

using engine::Gui;

namespace {

// The limit is the smaller of the caller's width and the text area the style leaves inside the
// rectangle.
float textWidth(const engine::Rect& rect, float width) {
    const engine::GuiStyle& style = Gui::skin().label;
    return std::min(width, Gui::textRect(rect, style).width);
}

} // namespace

void FittingLabel::shrunk(const engine::Rect& rect, std::string_view text, float width) {
    engine::GuiStyle& style = Gui::skin().label;
    const engine::TextSettings settings = Gui::textSettings(style);
    const int saved = style.fontSize;
    // The cast drops the fraction, so a fit of 17.8 draws at 17 and still fits. The skin is
    // shared, hence the size is put back after drawing.
    style.fontSize = static_cast<int>(engine::Font::fittingSize(text, textWidth(rect, width), settings, settings.size, settings.size * 0.5f));
    Gui::label(rect, text);
    style.fontSize = saved;
}

void FittingLabel::ellipsized(const engine::Rect& rect, std::string_view text, float width) {
    const engine::TextSettings settings = Gui::textSettings(Gui::skin().label);
    Gui::label(rect, engine::Font::ellipsized(text, textWidth(rect, width), settings));
}

} // namespace vantorel
