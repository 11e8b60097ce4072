#include "hud/image_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"

namespace vantorel {

float ImageButton::CLICK_TIME = 0.1f;

ImageButton::ImageButton(std::shared_ptr<engine::Texture> upPicture, std::shared_ptr<engine::Texture> downPicture,
                         engine::Rect rect)
    : up(std::move(upPicture)), down(std::move(downPicture)), bound(rect), style("imagebutton"),
      onClick([] { engine::Log::info("On Click"); }) {}

void ImageButton::draw() {
    const long long frame = engine::Time::frameCount();
    // A click taken while the button was last on screen must not fire when it comes back later
    // (the pause button pressed just before Escape would pause again right after the resume).
    if (isClicked && lastDrawnFrame_ < frame - 1) isClicked = false;
    lastDrawnFrame_ = frame;

    stateTime += engine::Time::fixedDeltaTime();
    if (isClicked) {
        engine::Gui::button(bound, down ? down : up, style);
        if (stateTime - lastClickTime > CLICK_TIME) {
            isClicked = false;
            if (onClick) onClick();
        }
        return;
    }
    if (engine::Gui::button(bound, up, style)) press();
}

void ImageButton::press() {
    if (isClicked) return;
    isClicked = true;
    lastClickTime = stateTime;
}

bool ImageButton::shown() const { return lastDrawnFrame_ >= engine::Time::frameCount() - 1; }

} // namespace vantorel
