#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/gui/gui_event.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

// Drives a layout shown by a UiRoot as a player would, through the queued pointer and key
// events of the GUI passes, one engine frame per action. Controls are named; a name the
// layout lacks is logged and the action reports false.
class UiDriver {
public:
    explicit UiDriver(UiLayout& layout) : fixed_(&layout) {}
    // Follows the root's layout, also after the root swaps it.
    explicit UiDriver(UiRoot& root) : root_(&root) {}

    // Taps the middle of the control's uncovered part; true when the control's click fired.
    bool press(std::string_view name);
    // Taps a point of the 800 x 480 frame.
    void tap(glm::vec2 framePoint);
    // Queues the tap of press() for this frame's GUI passes without running a frame; false when
    // the layout lacks the control.
    bool queuePress(std::string_view name);
    // Sets a text box's text as typed; false when there is no such text box.
    bool setText(std::string_view name, std::string_view text);
    // Focuses the text box with a tap, then types the text; true when the box took it.
    bool type(std::string_view name, std::string_view text);
    void key(Key key);
    // Drags the slider's thumb to where the value lies; true when it then holds that value
    // (within its step).
    bool dragSlider(std::string_view name, float value);
    // Drags inside a scroll panel by a distance of the frame (content follows the finger).
    bool dragScroll(std::string_view name, glm::vec2 distance);

    std::string text(std::string_view name);
    bool visible(std::string_view name);
    bool enabled(std::string_view name);
    std::optional<float> fill(std::string_view name);
    std::optional<glm::vec4> color(std::string_view name);

    static void frame();

private:
    UiLayout& layout();
    Control* find(std::string_view name);
    void queue(EventType type, glm::vec2 framePoint);

    UiLayout* fixed_ = nullptr;
    UiRoot* root_ = nullptr;
};

} // namespace engine
