/*
 * Resets the race settings when a lobby is built and keeps a picture cache that lobbies share
 * through a static list. getAvatar serves from that list, and starts a coroutine for an id it has
 * not seen.
 */
#include "frontend/base_multiplayer_game_menu.hpp"

#include <algorithm>

#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "engine/platform/device.hpp"
#include "frontend/facebook_avatar.hpp"

namespace vantorel {

std::vector<std::shared_ptr<FacebookAvatar>> BaseMultiplayerGameMenu::facebookAvatarList;

// A derived lobby that wants other settings must write them after this constructor, which
// overwrites the shared GameData values.
BaseMultiplayerGameMenu::BaseMultiplayerGameMenu() {
    engine::Device::setRunInBackground(true);
    ProfileManager::init();
    facebookAvatarList = {};
    GameData::selectedMode = GameData::CLASSIC;
    GameData::numberRaces = 2;
    GameData::level = -1;
    GameData::selectedEvent = -1;
}

// The new record is returned at once, perhaps before its picture has arrived. Since it is already
// in the list, asking for the same id again returns the same record and starts no second load.
std::shared_ptr<FacebookAvatar> BaseMultiplayerGameMenu::getAvatar(const std::string& facebookID) {
    auto it = std::find_if(facebookAvatarList.begin(), facebookAvatarList.end(),
                           [&](const std::shared_ptr<FacebookAvatar>& a) { return a && a->facebookID == facebookID; });
    if (it != facebookAvatarList.end()) return *it;
    auto record = std::make_shared<FacebookAvatar>(facebookID, nullptr);
    loadFacebookAvatar(record);
    record->isStartLoading = true;
    facebookAvatarList.push_back(record);
    return record;
}

void BaseMultiplayerGameMenu::loadFacebookAvatar(const std::shared_ptr<FacebookAvatar>& facebookAvatar) {
    startCoroutine(FacebookAvatar::getProfileImage(facebookAvatar));
}

void BaseMultiplayerGameMenu::logErrorMessage(const std::string& error) { connectionDetails = error; }

int BaseMultiplayerGameMenu::getNumberRaces() {
    return GameData::selectedMap == GameData::CHINA || GameData::selectedMap == GameData::VIET_NAM ? 3 : 2;
}

} // namespace vantorel
