/*
 * Switches between three tabs, buys VIP levels through ShopPurchase and routes each pack button to
 * buyProduct, which only flushes the preference store. bindControls must run before start and
 * update, which use the controls and sounds it stores. A VIP purchase doesn't repaint the buttons
 * itself; update reads the stored level every frame and does it.
 */
#include "shop/payment_menu.hpp"

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/tab_container.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"
#include "shop/shop_purchase.hpp"

namespace vantorel {

void PaymentMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    tabContainer = &layout.bind<engine::TabContainer>("tabContainer");
    const char* tabs[] = {"buyCoin", "buyDiamond", "buyVIPClick"};
    for (int k = 0; k < 3; ++k) {
        const auto at = static_cast<std::size_t>(k);
        tabButton[at] = &layout.bind<engine::Button>(tabs[k]);
        // k is captured by value because the handler runs after the loop variable is gone; so are
        // the pack names below.
        MenuControls::onClick(layout, tabs[k], [this, k] { chooseTab(k); });
        const std::string handler = "vip_" + std::to_string(k + 1);
        vipButton[at] = &layout.bind<engine::Button>(handler);
        priceButton[at] = &layout.bind<engine::Button>(MenuControls::row("priceButton", k));
        MenuControls::onClick(layout, handler, [this, k] { vip(k + 1); });
    }
    for (int n = 1; n <= PACKS; ++n) {
        const std::string coin = "coin_" + std::to_string(n), cash = "cash_" + std::to_string(n);
        MenuControls::onClick(layout, "coinPack_" + std::to_string(n), [this, coin] { pack(coin); });
        MenuControls::onClick(layout, "cashPack_" + std::to_string(n), [this, cash] { pack(cash); });
    }
    MenuControls::onClick(layout, "back", [this] { back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void PaymentMenu::start() {
    ProfileManager::init();
    // Free coins from here go back where this screen would.
    MenuStatics::freeCoinPreviousLevel = previousLevel;
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    // The shared buyType picks the opening tab; a value outside 0 to 2 leaves the layout's own tab
    // in place.
    if (GameData::buyType >= 0 && GameData::buyType <= 2) chooseTab(GameData::buyType);
}

void PaymentMenu::chooseTab(int k) {
    tabContainer->setSelectedIndex(k);
    // The open tab's button is disabled and the other two are enabled again.
    for (int i = 0; i < 3; ++i) tabButton[static_cast<std::size_t>(i)]->setEnabled(i != k);
}

void PaymentMenu::update() {
    if (MenuControls::backKeyReleased()) {
        leave();
        return;
    }
    updateInfo();
    const int v = ProfileManager::userProfile->VipLevel();
    // A VIP level covers the ones below it: at level 2, entries 0 and 1 go out and level 3 stays
    // on sale. The test also keeps i inside the arrays of three.
    if (v >= 1 && v <= 3)
        for (int i = 0; i < v; ++i) {
            vipButton[static_cast<std::size_t>(i)]->setEnabled(false);
            priceButton[static_cast<std::size_t>(i)]->hide();
        }
}

void PaymentMenu::vip(int level) {
    const PurchaseResult result = ShopPurchase::buyVip(*ProfileManager::userProfile, level);
    // Too few coins opens the coin tab instead of an error panel.
    if (result.shortOfMoney()) buyCoin();
}

void PaymentMenu::pack(const std::string& logText) {
    engine::Log::info(logText);
    buyProduct(logText);
}

void PaymentMenu::buyProduct(const std::string&) { engine::Preferences::store().flush(); }

void PaymentMenu::leave() { returnTo(previousLevel); }

// The back key skips this method and calls leave directly, without the click sound.
void PaymentMenu::back() {
    MainMenuSound::replay(*click);
    leave();
}

} // namespace vantorel
