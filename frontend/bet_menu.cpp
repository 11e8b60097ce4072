/*
 * Runs the bet rooms: each join button passes its bet and least VIP level to join, which either
 * enters the online menu and takes the coins or opens a dialog. The dialog remembers which
 * shortage it reported, and its yes button uses that to pick the shop.
 */
#include "frontend/bet_menu.hpp"

#include "data/game_data.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

void BetMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    dialogPanel = &layout.bind<engine::Control>("dialogPanel");
    dialogMessage = &layout.bind<engine::Label>("dialogMessage");
    MenuControls::onClick(layout, "quit", [this] { quit(); });
    MenuControls::onClick(layout, "joinPrimary_1", [this] { joinPrimary_1(); });
    MenuControls::onClick(layout, "joinPrimary_2", [this] { joinPrimary_2(); });
    MenuControls::onClick(layout, "joinAverage_1", [this] { joinAverage_1(); });
    MenuControls::onClick(layout, "joinAverage_2", [this] { joinAverage_2(); });
    MenuControls::onClick(layout, "joinSenior_1", [this] { joinSenior_1(); });
    MenuControls::onClick(layout, "joinSenior_2", [this] { joinSenior_2(); });
    MenuControls::onClick(layout, "joinChampion_1", [this] { joinChampion_1(); });
    MenuControls::onClick(layout, "joinChampion_2", [this] { joinChampion_2(); });
    MenuControls::onClick(layout, "yesOnClick", [this] { yesOnClick(); });
    MenuControls::onClick(layout, "noOnClick", [this] { noOnClick(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

// betValue goes back to 0 so that a bet from an earlier visit does not linger; join sets it again
// only when the player gets in.
void BetMenu::start() {
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    GameData::betValue = 0;
}

// When the back key starts the way out, the header is not refreshed in that frame.
void BetMenu::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("ChooseOnlineMode");
        return;
    }
    updateInfo();
}

void BetMenu::quit() { AutoFade::LoadLevel("ChooseOnlineMode"); }

void BetMenu::dialog(const char* message, bool buyVip) {
    dialogPanel->show();
    dialogMessage->setText(message);
    isBuyVIP = buyVip;
}

// VIP is tested before coins, so a VIP 0 player with 100 coins who picks the 300000 room is told
// about VIP, not about coins. A balance equal to the bet is enough: 1000 coins enter the 1000 room
// and leave 0. If LoadLevel refuses, nothing has changed and the player can press again.
void BetMenu::join(int bet, int vip) {
    MainMenuSound::replay(*click);
    if (entered_) return;
    UserProfile& user = *ProfileManager::userProfile;
    if (user.VipLevel() < vip) {
        dialog(kVipShort, true);
        return;
    }
    if (user.Money() < bet) {
        dialog(kCoinsShort, false);
        return;
    }
    // The bet is taken only when the fader takes the way into the room, and once per visit.
    if (!AutoFade::LoadLevel("InternetGameMenu")) return;
    // Set before the coins are taken; from here on further presses only play the click sound.
    entered_ = true;
    GameData::betValue = bet;
    user.Money(addMoneyClamped(user.Money(), -static_cast<long long>(bet)));
    engine::Preferences::store().flush();
}

void BetMenu::yesOnClick() {
    if (isBuyVIP) buyVIP();
    else addMoney();
}

void BetMenu::noOnClick() { dialogPanel->hide(); }

} // namespace vantorel
