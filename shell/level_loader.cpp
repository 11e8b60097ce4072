/*
 * Picks the scene to load from static fields, which must therefore be set before this screen
 * starts. bindControls has to run before start for a tip to appear; without a label the load still
 * goes ahead.
 */
#include "shell/level_loader.hpp"

#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "shell/scene_loader.hpp"

namespace vantorel {

bool LevelLoader::isLoading = true;
std::string LevelLoader::levelName = "CarShop";
std::string LevelLoader::mainMenu = "MainMenu";

void LevelLoader::resetForTests() {
    isLoading = true;
    levelName = "CarShop";
    mainMenu = "MainMenu";
}

void LevelLoader::bindControls(engine::UiLayout& layout) { tipLabel = &layout.bind<engine::Label>("tipLabel"); }

void LevelLoader::start() {
    // With the default fields this gives "CarShop"; with isLoading false it gives "MainMenu".
    std::string target = isLoading ? levelName : mainMenu;
    // A name no scene answers to would leave the player on this screen for good.
    if (!engine::SceneManager::hasScene(target)) {
        engine::Log::error("Load screen: no scene named '" + target + "'; going to " + SceneLoader::kFallbackScene + " instead");
        target = SceneLoader::kFallbackScene;
    }
    engine::SceneManager::loadSceneAsync(target);
    if (tipLabel) tipLabel->setText(SceneLoader::getTip());
}

} // namespace vantorel
