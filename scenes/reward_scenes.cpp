/*
 * Ties five scene names to builders that draw the reward art and then build the screen around that
 * scene's controller, and hands the main menu the gift menu's counting function.
 */
#include "scenes/reward_scenes.hpp"

#include "engine/core/scene_manager.hpp"
#include "frontend/daily_login.hpp"
#include "frontend/event_menu.hpp"
#include "frontend/free_coin.hpp"
#include "frontend/gift_menu.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/menu_screen.hpp"
#include "frontend/quest_menu.hpp"
#include "scenes/reward_art.hpp"

namespace vantorel {
namespace {

template <class Controller>
void registerScreen(const char* scene) {
    // The lambda keeps the bare pointer, not a copy of the text, so the name must outlive the
    // registration.
    engine::SceneManager::registerScene(scene, [scene] {
        registerRewardArt();
        MenuScreen::build<Controller>(scene);
    });
}

} // namespace

void registerRewardScenes() {
    registerScreen<QuestMenu>(QuestMenu::kScene);
    registerScreen<DailyLogin>(DailyLogin::kScene);
    registerScreen<GiftMenu>(GiftMenu::kScene);
    registerScreen<FreeCoin>(FreeCoin::kScene);
    registerScreen<EventMenu>(EventMenu::kScene);
    // The main menu's gift badge counts what this screen would let the player claim.
    MainMenu::giftCount = &GiftMenu::getNumberGift;
}

} // namespace vantorel
