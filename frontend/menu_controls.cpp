/*
 * Connects menu handlers to controls looked up by name and wraps the back key test.
 */
#include "frontend/menu_controls.hpp"

#include "engine/input/input.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_layout.hpp"

namespace vantorel {

void MenuControls::onClick(engine::UiLayout& layout, std::string_view name, std::function<void()> handler) {
    // The handler is moved into the connected closure, so whatever it captures, often a screen's
    // this pointer, must outlive the control's clicks.
    layout.bind<engine::Control>(name).click.connect([handler = std::move(handler)](engine::Control&, engine::MouseEvent&) {
        handler();
    });
}

void MenuControls::onClick(engine::UiLayout& layout, std::string_view name,
                           std::function<void(engine::Control&)> handler) {
    layout.bind<engine::Control>(name).click.connect(
        [handler = std::move(handler)](engine::Control& control, engine::MouseEvent&) { handler(control); });
}

// Row 3 of "offerBuy" is "offerBuy_3"; layouts must use the same form.
std::string MenuControls::row(std::string_view name, int index) { return std::string(name) + "_" + std::to_string(index); }

bool MenuControls::backKeyReleased() { return engine::Input::getKeyUp(engine::KeyCode::Escape); }

} // namespace vantorel
