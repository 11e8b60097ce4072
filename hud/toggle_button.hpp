#pragma once

#include <functional>
#include <memory>

#include "engine/gui/gui_style.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

// An on/off picture button. The flag changes before the listener runs.
class ToggleButton {
public:
    using ChangeListener = std::function<void()>;

    ToggleButton() : ToggleButton(nullptr, nullptr, {}) {}
    ToggleButton(std::shared_ptr<engine::Texture> onPicture, std::shared_ptr<engine::Texture> offPicture,
                 engine::Rect bound);

    // Sets the flag without calling a listener.
    void setChecked(bool checked) { isOn = checked; }
    void draw();
    // What a click does: flip, then the listener of the new state.
    void press();
    bool shown() const;

    std::shared_ptr<engine::Texture> on, off;
    engine::Rect bound;
    engine::GuiStyle style;
    ChangeListener toggleOn, toggleOff;
    bool isOn = false;

private:
    long long lastDrawnFrame_ = -2;
};

} // namespace vantorel
