/*
 * Gives SceneManager a builder for each player screen, so that art and controls are made only when
 * the builder runs, and lends the main menu its achievement counter.
 */
#include "scenes/player_scenes.hpp"

#include "engine/core/scene_manager.hpp"
#include "frontend/achievement_menu.hpp"
#include "frontend/bet_menu.hpp"
#include "frontend/choose_online_mode.hpp"
#include "frontend/internet_game_menu.hpp"
#include "frontend/wifi_game_menu.hpp"
#include "frontend/choose_avatar_scripts.hpp"
#include "frontend/edit_national.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/menu_screen.hpp"
#include "frontend/offer_menu.hpp"
#include "frontend/ranking_menu.hpp"
#include "frontend/user_info_scripts.hpp"
#include "scenes/player_art.hpp"

namespace vantorel {
namespace {

template <class Controller>
void registerScreen(const char* scene) {
    // The lambda keeps the pointer and not the text, so scene must stay valid as long as the
    // registration. The art goes first so that the textures are registered before the screen is
    // built.
    engine::SceneManager::registerScene(scene, [scene] {
        registerPlayerArt();
        MenuScreen::build<Controller>(scene);
    });
}

} // namespace

void registerPlayerScenes() {
    registerScreen<AchievementMenu>(AchievementMenu::kScene);
    registerScreen<UserInfoScripts>(UserInfoScripts::kScene);
    registerScreen<ChooseAvatarScripts>(ChooseAvatarScripts::kScene);
    registerScreen<EditNational>(EditNational::kScene);
    registerScreen<RankingMenu>(RankingMenu::kScene);
    registerScreen<OfferMenu>(OfferMenu::kScene);
    registerScreen<ChooseOnlineMode>(ChooseOnlineMode::kScene);
    registerScreen<WifiGameMenu>(WifiGameMenu::kScene);
    registerScreen<InternetGameMenu>(InternetGameMenu::kScene);
    registerScreen<BetMenu>(BetMenu::kScene);
    // Only the function's address is stored here; nothing is counted until it is called.
    MainMenu::achievementCount = &AchievementMenu::getNumberAchivement;
}

} // namespace vantorel
