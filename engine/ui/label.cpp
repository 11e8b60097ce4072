/*
 * Passes text, frame and colour to the style for drawing.
 */
#include "engine/ui/label.hpp"

namespace engine {

Label::Label(std::string name) : Control(ControlKind::Label, std::move(name)) {}

void Label::paint(const Rect& frame) const { style_.draw(frame, text_, drawColor()); }

} // namespace engine
