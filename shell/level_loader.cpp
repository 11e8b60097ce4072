#include "shell/level_loader.hpp"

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
    engine::SceneManager::loadSceneAsync(isLoading ? levelName : mainMenu);
    if (tipLabel) tipLabel->setText(SceneLoader::getTip());
}

} // namespace vantorel
