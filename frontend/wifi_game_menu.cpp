/*
 * Runs the Wi-Fi lobby's screen: map choice, the address history and the list of players in the
 * room. start puts the shared GameData into Wi-Fi mode and picks a random map, and the map buttons
 * then change GameData::selectedMap and redraw the previews from it. The history buttons copy an
 * address from the profile into the host field. addCompactUserData keeps one entry per address,
 * and quitRoom empties the player lists and returns to the choice of action.
 */
#include "frontend/wifi_game_menu.hpp"

#include <algorithm>

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/text_box.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

// The loopback address, which reaches only the device itself.
const std::string WifiGameMenu::HOST = "127.0.0.1";

void WifiGameMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    chooseActionPanel = &layout.bind<engine::Control>("chooseActionPanel");
    createRoomPanel = &layout.bind<engine::Control>("createRoomPanel");
    joinRoomPanel = &layout.bind<engine::Control>("joinRoomPanel");
    ipHistoryPanel = &layout.bind<engine::Button>("ipHistoryPanel");
    for (int i = 0; i < kHistoryButtons; ++i) {
        ipHistoryList[static_cast<std::size_t>(i)] = &layout.bind<engine::Button>(MenuControls::row("ipHistoryList", i));
        // The slots are bound from 0 but handed on from 1, as restoreIPHistory expects. The index
        // is captured by value, because the loop variable is gone by the time a click arrives.
        MenuControls::onClick(layout, MenuControls::row("ipHistoryList", i), [this, i] { restoreIPHistory(i + 1); });
    }
    hostInputField = &layout.bind<engine::TextBox>("hostInputField");
    for (int m = 0; m < GameData::MAP_COUNT; ++m) mapPreview[static_cast<std::size_t>(m)] = &layout.bind<engine::Control>(MenuControls::row("mapPreview", m));
    MenuControls::onClick(layout, "back", [this] { back(); });
    MenuControls::onClick(layout, "nextMap", [this] { nextMap(); });
    MenuControls::onClick(layout, "prevMap", [this] { prevMap(); });
    MenuControls::onClick(layout, "quitRoom", [this] { quitRoom(); });
    MenuControls::onClick(layout, "openIPHistory", [this] { openIPHistory(); });
    MenuControls::onClick(layout, "closeIPHistory", [this] { closeIPHistory(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void WifiGameMenu::start() {
    maxConnections = 5;
    // These mode flags live in GameData and not in this menu, so they stay set when the scene is
    // left.
    GameData::isSinglePlayer = false;
    GameData::isWifiMode = true;
    serverState = NOT_START;
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(engine::Random::range(0, GameData::MAP_COUNT));
    refreshPreviews();
    wifiUserDataList = {};
    ProfileManager::init();
    updateInfo(); // the header is written once: the lobby has no per-frame step
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
}

void WifiGameMenu::playClick() { MainMenuSound::replay(*click); }

// Hides every preview before showing one, so no two maps can be seen together whatever was shown
// before. A map value outside the table leaves them all hidden.
void WifiGameMenu::refreshPreviews() {
    for (engine::Control* preview : mapPreview) preview->hide();
    const int map = GameData::selectedMap;
    if (map >= 0 && map < GameData::MAP_COUNT) mapPreview[static_cast<std::size_t>(map)]->show();
}

void WifiGameMenu::nextMap() {
    playClick();
    // The remainder wraps the last map, MAP_COUNT - 1, round to 0.
    GameData::selectedMap = static_cast<GameData::MAP_NAME>((GameData::selectedMap + 1) % GameData::MAP_COUNT);
    refreshPreviews();
}

void WifiGameMenu::prevMap() {
    playClick();
    const int map = GameData::selectedMap - 1;
    // Stepping back from map 0 gives -1, and the remainder of a negative number stays negative in
    // C++, so the wrap to the last map is written out.
    GameData::selectedMap = static_cast<GameData::MAP_NAME>(map < 0 ? GameData::MAP_COUNT - 1 : map);
    refreshPreviews();
}

void WifiGameMenu::quitRoom() {
    playClick();
    chooseActionPanel->show();
    createRoomPanel->hide();
    joinRoomPanel->hide();
    // The players belong to the room just left; cleared here, they do not appear in the next one.
    wifiUserDataList.clear();
    facebookAvatarList.clear();
}

void WifiGameMenu::openIPHistory() {
    playClick();
    ipHistoryPanel->show();
    const auto& history = ProfileManager::userProfile->ipHistoryList;
    // Slots beyond the stored history get empty text, which also removes an entry shown at an
    // earlier opening. With three addresses stored, slots 0 to 2 are filled and the rest are
    // blank.
    for (std::size_t i = 0; i < ipHistoryList.size(); ++i) ipHistoryList[i]->setText(i < history.size() ? history[i] : std::string());
}

void WifiGameMenu::closeIPHistory() {
    playClick();
    ipHistoryPanel->hide();
}

// n counts from 1, so n = 1 restores history[0]. An empty slot leaves the host field as it was,
// and the panel closes either way.
void WifiGameMenu::restoreIPHistory(int n) {
    playClick();
    const auto& history = ProfileManager::userProfile->ipHistoryList;
    if (n >= 1 && n <= static_cast<int>(history.size())) hostInputField->setText(history[static_cast<std::size_t>(n - 1)]);
    ipHistoryPanel->hide();
}

void WifiGameMenu::back() { AutoFade::LoadLevel("ChooseOnlineMode"); }

void WifiGameMenu::addCompactUserData(int carID, const std::string& playerName, const std::string& facebookID,
                                      const std::string& ip, int defaultAvatar) {
    // Players are told apart by address alone, so two with the same name stay separate, while one
    // who sends new data from the same address is updated.
    auto it = std::find_if(wifiUserDataList.begin(), wifiUserDataList.end(), [&](const CompactWifiUserData& d) { return d.ip == ip; });
    CompactWifiUserData data;
    data.carID = carID;
    data.name = playerName;
    data.facebookID = facebookID;
    data.ip = ip;
    data.defaultAvatar = defaultAvatar;
    // A known player is overwritten in place and keeps the same position in the list; a new one
    // goes to the end.
    if (it != wifiUserDataList.end()) *it = data;
    else wifiUserDataList.push_back(data);
}

} // namespace vantorel
