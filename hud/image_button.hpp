#pragma once

#include <functional>
#include <memory>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

// A picture button whose callback runs a short moment after the click, so that the pressed
// picture is seen. Its clock counts fixed steps per draw, so it runs at time scale 0.
class ImageButton {
public:
    using ClickListener = std::function<void()>;

    // The wait between the click and the callback, in seconds of the button's clock.
    static float CLICK_TIME;

    ImageButton() : ImageButton(nullptr, nullptr, {}) {}
    ImageButton(std::shared_ptr<engine::Texture> up, std::shared_ptr<engine::Texture> down, engine::Rect bound);

    void draw();
    // What a click reported by the GUI does: from now on the callback waits (scripts press this way).
    void press();
    // Drawn in this frame or the one before.
    bool shown() const;

    std::shared_ptr<engine::Texture> up, down;
    engine::Rect bound;
    engine::GuiStyle style;
    ClickListener onClick;
    bool isClicked = false;
    float stateTime = 0.0f;
    float lastClickTime = 0.0f;

private:
    long long lastDrawnFrame_ = -2;
};

} // namespace vantorel
