/*
 * Draws the picture of the current state and, on a click, steps to the next state and tells the
 * listener.
 */
#include "hud/three_state_button.hpp"

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"

namespace vantorel {

ThreeStateButton::ThreeStateButton(std::shared_ptr<engine::Texture> state0, std::shared_ptr<engine::Texture> state1,
                                   std::shared_ptr<engine::Texture> state2, engine::Rect rect)
    : state_0(std::move(state0)), state_1(std::move(state1)), state_2(std::move(state2)), bound(rect),
      style("threestatebutton"), changeStateListener([](int) { engine::Log::info("Change State"); }) {}

// Returns null for a missing picture and for a state outside 0 to 2, which setState() accepts
// unchecked. Otherwise the pointer refers to a member, so it is valid only while the button lives.
const std::shared_ptr<engine::Texture>* ThreeStateButton::picture() const {
    const std::shared_ptr<engine::Texture>* p = nullptr;
    switch (state) {
    case 0: p = &state_0; break;
    case 1: p = &state_1; break;
    case 2: p = &state_2; break;
    default: return nullptr;
    }
    return *p ? p : nullptr;
}

void ThreeStateButton::draw() {
    const auto* p = picture();
    // Nothing to show: no button, and the click falls to whatever lies under it.
    if (!p) return;
    lastDrawnFrame_ = engine::Time::frameCount();
    if (engine::Gui::button(bound, *p, style)) press();
}

void ThreeStateButton::press() {
    // The state advances first, so the listener receives the new one; after 2 comes (2 + 1) % 3 =
    // 0.
    state = (state + 1) % 3;
    if (changeStateListener) changeStateListener(state);
}

// The previous frame counts too, so the answer holds before this frame's draw().
bool ThreeStateButton::shown() const { return lastDrawnFrame_ >= engine::Time::frameCount() - 1; }

} // namespace vantorel
