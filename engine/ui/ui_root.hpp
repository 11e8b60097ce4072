#pragma once

#include <memory>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.hpp"
#include "engine/ui/ui_layout.hpp"

namespace engine {

// Puts a layout on the screen: the 800 x 480 frame scaled to the window, pointer and key
// events of the GUI passes routed to its controls, its tweens advanced each frame.
class UiRoot : public Component {
public:
    UiRoot();
    explicit UiRoot(std::unique_ptr<UiLayout> layout);

    UiLayout& layout() { return *layout_; }
    // Called from one of the layout's own handlers, the swap waits until that event is done.
    void setLayout(std::unique_ptr<UiLayout> layout);
    // Loads assets/ui/<scene>.json; false (and a log line) when it had errors.
    bool load(std::string_view scene);

    // The frame-to-screen scale and its inverse for the current screen size.
    static glm::mat3 frameToScreen();
    static glm::vec2 toFrame(glm::vec2 screen);
    static glm::vec2 toScreen(glm::vec2 frame);

    void update() override;
    void onGUI() override;

private:
    void applyPending();

    std::unique_ptr<UiLayout> layout_;
    std::unique_ptr<UiLayout> pending_;
    bool dispatching_ = false;
};

} // namespace engine
