#pragma once

#include <string>
#include <string_view>

namespace vantorel {

class Game;
class ImageButton;
class MenuRenderer;
class ThreeStateButton;
class ToggleButton;

// Base of the HUD's screens: each draws itself in the current GUI pass of MenuRenderer.
class BaseMenu {
public:
    BaseMenu(MenuRenderer* menuRenderer, Game* game) : menuRenderer(menuRenderer), game(game) {}
    virtual ~BaseMenu();
    BaseMenu(const BaseMenu&) = delete;
    BaseMenu& operator=(const BaseMenu&) = delete;

    virtual void render() = 0;

protected:
    // Makes a widget findable by "<screen>.<field>" (HudControls) while this screen lives.
    void expose(std::string_view screen, std::string_view field, ImageButton& button);
    void expose(std::string_view screen, std::string_view field, ThreeStateButton& button);
    void expose(std::string_view screen, std::string_view field, ToggleButton& button);

    MenuRenderer* menuRenderer;
    Game* game;
};

} // namespace vantorel
