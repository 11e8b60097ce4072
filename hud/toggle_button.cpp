/*
 * Draws the on or off picture and, on a click, flips the state and calls the matching listener.
 */
#include "hud/toggle_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"

namespace vantorel {

ToggleButton::ToggleButton(std::shared_ptr<engine::Texture> onPicture, std::shared_ptr<engine::Texture> offPicture,
                           engine::Rect rect)
    : on(std::move(onPicture)), off(std::move(offPicture)), bound(rect), style("togglebutton"),
      toggleOn([] { engine::Log::info("Toggle On"); }), toggleOff([] { engine::Log::info("Toggle Off"); }) {}

void ToggleButton::draw() {
    lastDrawnFrame_ = engine::Time::frameCount();
    // Without an off picture the on picture serves both states, so the button stays visible.
    const std::shared_ptr<engine::Texture>& picture = isOn ? on : (off ? off : on);
    if (engine::Gui::button(bound, picture, style)) press();
}

void ToggleButton::press() {
    // Flipped before the listener is chosen: switching from off to on calls toggleOn.
    isOn = !isOn;
    const ChangeListener& listener = isOn ? toggleOn : toggleOff;
    if (listener) listener();
}

// True if drawn in this frame or the one before.
bool ToggleButton::shown() const { return lastDrawnFrame_ >= engine::Time::frameCount() - 1; }

} // namespace vantorel
