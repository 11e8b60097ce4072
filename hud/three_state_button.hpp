#pragma once

#include <functional>
#include <memory>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

// A picture button that steps through three states, one picture each.
class ThreeStateButton {
public:
    using ChangeListener = std::function<void(int)>;

    ThreeStateButton() : ThreeStateButton(nullptr, nullptr, nullptr, {}) {}
    ThreeStateButton(std::shared_ptr<engine::Texture> state0, std::shared_ptr<engine::Texture> state1,
                     std::shared_ptr<engine::Texture> state2, engine::Rect bound);

    // Sets the state without calling the listener.
    void setState(int newState) { state = newState; }
    void draw();
    // What a click does: the next state, then the listener.
    void press();
    bool shown() const;

    std::shared_ptr<engine::Texture> state_0, state_1, state_2;
    engine::Rect bound;
    engine::GuiStyle style;
    ChangeListener changeStateListener;
    int state = 0;

private:
    const std::shared_ptr<engine::Texture>* picture() const;
    long long lastDrawnFrame_ = -2;
};

} // namespace vantorel
