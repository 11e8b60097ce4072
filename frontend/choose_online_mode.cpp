/*
 * Drives the multiplayer mode screen: two buttons lead to the Wi-Fi and internet menus, and the
 * quit button or the back key returns to the main menu. bindControls has to run before start and
 * update, because it fills the pointers they dereference. Each button replays the click source and
 * then asks AutoFade for the next scene.
 */
#include "frontend/choose_online_mode.hpp"

#include "data/profile_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

void ChooseOnlineMode::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    zandovarEventIcon = &layout.bind<engine::Control>("zandovarEventIcon");
    MenuControls::onClick(layout, "chooseWifiMode", [this] { chooseWifiMode(); });
    MenuControls::onClick(layout, "chooseInternetMode", [this] { chooseInternetMode(); });
    MenuControls::onClick(layout, "quit", [this] { quit(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void ChooseOnlineMode::start() {
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
}

void ChooseOnlineMode::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("MainMenu");
        return;
    }
    updateInfo();
    // Repeated on every frame that does not leave the screen, so the icon is hidden again even if
    // something has shown it since.
    zandovarEventIcon->hide();
}

void ChooseOnlineMode::chooseWifiMode() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("WifiGameMenu");
}

void ChooseOnlineMode::chooseInternetMode() {
    // Reset before the scene loads; the Wi-Fi path leaves this flag as it is.
    isJoinInvitedRoom = false;
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("InternetGameMenu");
}

void ChooseOnlineMode::quit() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
