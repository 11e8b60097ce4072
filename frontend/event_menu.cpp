/*
 * Runs the event screen: it binds as many rows as the layout holds and fills them from the
 * profile's event list on each frame. Pressing a row opens one of the two dialogs owned here,
 * through the menu reference each row receives in bindControls. The rows keep that address, so
 * this object must not move after binding.
 */
#include "frontend/event_menu.hpp"

#include "data/event_profile.hpp"
#include "data/profile_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

void EventMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    eventPanel = &layout.bind<engine::Control>("eventPanel");
    eventDialog.bind(layout);
    eventPrizeMenu.bind(layout);
    // Counts eventButton_0, eventButton_1 and so on up to the first missing number; rows after a
    // gap would stay unbound.
    int rows = 0;
    while (eventPanel->find(MenuControls::row("eventButton", rows))) ++rows;
    // Sized before binding: each row's click handler keeps its row's address.
    eventButtonList.resize(static_cast<std::size_t>(rows));
    for (int i = 0; i < rows; ++i) eventButtonList[i].bind(layout, i, *this);
    MenuControls::onClick(layout, "back", [this] { back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void EventMenu::start() {
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    ProfileManager::eventProfile->updateEventProfileData();
}

void EventMenu::update() {
    if (MenuControls::backKeyReleased()) AutoFade::LoadLevel("MainMenu");
    else updateInfo();
    const auto& list = ProfileManager::eventProfile->eventProfileList;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < static_cast<int>(eventButtonList.size()); ++i) {
        // Row i shows entry i, so with 4 rows and 2 events, rows 2 and 3 are hidden. After a claim
        // the later events move up by one row.
        if (i < count) eventButtonList[i].show(i, list[i]);
        else eventButtonList[i].eventButton->hide();
    }
    eventPrizeMenu.update();
}

void EventMenu::back() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
