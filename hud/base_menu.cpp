/*
 * Registers a screen's buttons in HudControls under "<screen>.<field>" names with the screen as
 * owner, so that the base destructor can withdraw them by that one pointer.
 */
#include "hud/base_menu.hpp"

#include "hud/hud_controls.hpp"
#include "hud/image_button.hpp"
#include "hud/three_state_button.hpp"
#include "hud/toggle_button.hpp"

namespace vantorel {

namespace {

template <class Widget>
HudControls::Entry entryOf(const void* owner, std::string_view screen, std::string_view field, Widget& w) {
    HudControls::Entry e;
    e.name = std::string(screen) + "." + std::string(field);
    e.owner = owner;
    // The callbacks hold the widget by reference, so it must keep its address while the entry is
    // listed. Its rectangle is read at call time and follows a button that moves.
    e.bound = [&w] { return w.bound; };
    e.shown = [&w] { return w.shown(); };
    e.press = [&w] { w.press(); };
    return e;
}

} // namespace

BaseMenu::~BaseMenu() { HudControls::removeOwner(this); }

void BaseMenu::expose(std::string_view screen, std::string_view field, ImageButton& button) {
    HudControls::add(entryOf(this, screen, field, button));
}
void BaseMenu::expose(std::string_view screen, std::string_view field, ThreeStateButton& button) {
    HudControls::add(entryOf(this, screen, field, button));
}
void BaseMenu::expose(std::string_view screen, std::string_view field, ToggleButton& button) {
    HudControls::add(entryOf(this, screen, field, button));
}

} // namespace vantorel
