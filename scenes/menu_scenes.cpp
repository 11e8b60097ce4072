#include "scenes/menu_scenes.hpp"

#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "frontend/header_screen.hpp"
#include "frontend/level_panel.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/quick_race.hpp"
#include "frontend/setting_scripts.hpp"
#include "frontend/menu_screen.hpp"
#include "frontend/menu_statics.hpp"
#include "scenes/menu_art.hpp"

namespace vantorel {
namespace {

// The stand-ins, one row per screen: scene, title, where Back goes, and what leaving or
// starting it settles so that the flags the real screen would clear do not linger.
std::vector<std::pair<std::string, HeaderScreen::Options>> screensToCome() {
    const auto to = [](const char* scene) { return [scene] { return std::string(scene); }; };
    return {
        {"CarShop", {"GARAGE", to("MainMenu"), [] { MenuStatics::isLoadingShop = false; }, {}}},
        {"PowerUpMenu", {"BOOSTERS", to("CarShop"), {}, {}}},
        {"PaymentMenu", {"SHOP", [] { return MenuStatics::paymentPreviousLevel; }, {}, {}}},
        {"FreeCoinScene", {"FREE COINS", [] { return MenuStatics::freeCoinPreviousLevel; }, {}, {}}},
        {"QuestMenu", {"QUESTS", to("MainMenu"), {}, {}}},
        {"GiftMenu", {"GIFTS", to("MainMenu"), {}, {}}},
        {"EventMenu", {"EVENTS", to("MainMenu"), {}, {}}},
    };
}

void buildMainMenu() {
    registerMenuArt();
    MainMenu* menu = MenuScreen::build<MainMenu>("MainMenu");
    engine::GameObject& object = menu->gameObject();
    engine::UiLayout& layout = object.getComponent<engine::UiRoot>()->layout();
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

void registerScreensToCome() {
    for (auto& [scene, options] : screensToCome()) {
        if (engine::SceneManager::hasScene(scene)) continue;
        engine::SceneManager::registerScene(scene, [scene, options] {
            registerMenuArt();
            MenuScreen::buildWith<HeaderScreen>(scene, HeaderScreen::kLayout, options);
        });
    }
}

} // namespace vantorel
