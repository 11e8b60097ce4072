/*
 * Draws a button by picking the picture for its state, disabled before pressed, and darkening the
 * colour when that state has no picture of its own.
 */
#include "engine/ui/button.hpp"

#include "engine/render/canvas.hpp"

namespace engine {

Button::Button(std::string name) : Button(ControlKind::Button, std::move(name)) {}

Button::Button(ControlKind kind, std::string name) : Control(kind, std::move(name)) {
    style_.alignment = TextAnchor::MiddleCenter;
}

void Button::paint(const Rect& frame) const {
    glm::vec4 c = drawColor();
    const bool disabled = !isEnabled();
    const UiImage* image = &normal_;
    if (disabled && disabledImage_) image = &disabledImage_;
    else if (pressed_ && pressedImage_) image = &pressedImage_;
    if (disabled && !disabledImage_) c *= glm::vec4(0.6f, 0.6f, 0.6f, 1.0f);
    else if (pressed_ && !pressedImage_) c *= glm::vec4(0.8f, 0.8f, 0.8f, 1.0f);
    if (*image) image->draw(frame, image == &normal_ ? c * backgroundColor_ : c);
    glm::vec4 t = textColor_;
    // The caption fades with the control but skips the darkening: alpha 0.5 on both gives 0.25.
    t.a *= c.a;
    style_.draw(frame, text_, t);
}

} // namespace engine
