/*
 * Fills a panel's frame with its picture or plain colour.
 */
#include "engine/ui/panel.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

Panel::Panel(std::string name) : Panel(ControlKind::Panel, std::move(name)) {}

Panel::Panel(ControlKind kind, std::string name) : Control(kind, std::move(name)) { setColor({0.0f, 0.0f, 0.0f, 0.0f}); }

void Panel::paint(const Rect& frame) const {
    const glm::vec4 c = drawColor();
    // Zero alpha, the constructor's default, skips the picture as well as the fill.
    if (c.a <= 0.0f) return;
    if (background_) background_.draw(frame, c);
    else Canvas::drawRect(frame, c);
}

} // namespace engine
