/*
 * Sets up an online race lobby in one pass, with no connection made. start marks the game as
 * neither single player nor wifi, shows the bet and fills two static lists with invented
 * opponents. bindControls must run first, since start uses its sounds, its label and the avatar
 * component's icons. The name list is a reference into LobbyNames, so what is written here
 * outlasts the screen.
 */
#include "frontend/internet_game_menu.hpp"

#include "data/enemy_name_list.hpp"
#include "data/profile_manager.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/format.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/change_avatar.hpp"
#include "frontend/main_menu_sound.hpp"
#include "shell/google_analytics.hpp"

namespace vantorel {

std::string InternetGameMenu::serverConnectionDetails;
std::vector<int> InternetGameMenu::fakePlayerAvatar;
// Nothing reads these: the lobby never connects.
const std::array<std::string, 4> InternetGameMenu::HOST{"asia.lobby.invalid", "us.lobby.invalid", "eu.lobby.invalid", "jp.lobby.invalid"};
const std::string InternetGameMenu::APP_ID = "00000000-0000-0000-0000-000000000000";

void InternetGameMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    betValue = &layout.bind<engine::Label>("betValue");
    changeAvatar = gameObject().addComponent<ChangeAvatar>();
    changeAvatar->bind(layout, "avatarIcon");
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void InternetGameMenu::start() {
    maxConnections = 6;
    GameData::isSinglePlayer = false;
    GameData::isWifiMode = false;
    ProfileManager::init();
    updateInfo(); // the header is written once: the lobby has no per-frame step
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    betValue->setText(engine::Format::grouped(static_cast<std::int64_t>(GameData::betValue)));
    // The lists are static, so without clearing them a second visit would leave twelve opponents
    // instead of six.
    fakePlayerName.clear();
    fakePlayerAvatar.clear();
    const int avatars = static_cast<int>(changeAvatar->icon.size());
    for (int i = 0; i < kOpponents; ++i) {
        // Each pass adds one entry to both lists, so the same index gives one opponent's name and
        // avatar.
        fakePlayerName.push_back(EnemyNameList::getEnemyName());
        // With no pictures to draw from, every opponent shows avatar 0.
        fakePlayerAvatar.push_back(avatars > 0 ? engine::Random::range(0, avatars) : 0);
    }
    GoogleAnalytics::LogScreen("Bet Value:" + std::to_string(GameData::betValue));
}

} // namespace vantorel
