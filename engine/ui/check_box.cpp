/*
 * Draws the box, its mark and the caption, and reports changes of the checked state.
 */
#include "engine/ui/check_box.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

CheckBox::CheckBox(std::string name) : Control(ControlKind::CheckBox, std::move(name)) {
    style_.alignment = TextAnchor::MiddleLeft;
}

void CheckBox::setChecked(bool on) {
    if (on == checked_) return;
    checked_ = on;
    // Fired after checked_ is stored, so a handler calling isChecked() sees the new value.
    checkChanged(*this, on);
}

void CheckBox::paint(const Rect& frame) const {
    const glm::vec4 c = drawColor();
    const float side = frame.height;
    const Rect box{frame.x, frame.y, side, side};
    if (box_) box_.draw(box, c);
    else Canvas::drawRect(box, glm::vec4(0.15f, 0.15f, 0.15f, 0.9f * c.a));
    if (checked_) {
        const Rect mark{box.x + side * 0.2f, box.y + side * 0.2f, side * 0.6f, side * 0.6f};
        if (check_) check_.draw(box, c);
        else Canvas::drawRect(mark, c);
    }
    // The box is a square as tall as the frame: in a 100 x 20 frame the caption starts at 26 and
    // is 74 wide.
    style_.draw({frame.x + side + 6.0f, frame.y, frame.width - side - 6.0f, frame.height}, text_, c);
}

} // namespace engine
