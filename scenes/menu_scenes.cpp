/*
 * Gives the scene manager one builder function per menu screen. Each builder registers the menu
 * art before it builds its screen, because the layouts name those pictures.
 */
#include "scenes/menu_scenes.hpp"

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "frontend/level_panel.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/quick_race.hpp"
#include "frontend/setting_scripts.hpp"
#include "frontend/menu_screen.hpp"
#include "scenes/menu_art.hpp"

namespace vantorel {
namespace {

void buildMainMenu() {
    registerMenuArt();
    MainMenu* menu = MenuScreen::build<MainMenu>("MainMenu");
    engine::GameObject& object = menu->gameObject();
    engine::UiLayout& layout = object.getComponent<engine::UiRoot>()->layout();
    // Both components share the menu's sound and bind to its layout, so the screen has to be built
    // before they are added.
    object.addComponent<LevelPanel>(menu->sound)->bindControls(layout);
    object.addComponent<SettingScripts>(menu->sound)->bindControls(layout);
}

void buildQuickRace() {
    registerMenuArt();
    MenuScreen::build<QuickRace>("QuickRace");
}

} // namespace

void registerMenuScenes() {
    engine::SceneManager::registerScene("MainMenu", buildMainMenu);
    engine::SceneManager::registerScene("QuickRace", buildQuickRace);
}


} // namespace vantorel
