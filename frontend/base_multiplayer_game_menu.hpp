#pragma once

#include <memory>
#include <string>
#include <vector>

#include "frontend/base_header_menu.hpp"

namespace vantorel {

class FacebookAvatar;

// The base of the two lobbies. No network stands behind them: they write the next race's
// settings and mode flags, and nothing connects, listens or starts a race.
class BaseMultiplayerGameMenu : public BaseHeaderMenu {
public:
    enum SERVER_STATE { NOT_START = 0, STARTING = 1, READY = 2 };

    static constexpr int MAX_CHAT_MESSAGE_SHOW = 10;
    static std::vector<std::shared_ptr<FacebookAvatar>> facebookAvatarList;

    int maxConnections = 0;
    std::string connectionDetails;
    float stateTime = 0.0f;
    SERVER_STATE serverState = NOT_START;

    // The lobby set-up, before the header's enable step: keep running in the background, the
    // stores, a new picture cache, and a two-lap classic race outside the career and events.
    BaseMultiplayerGameMenu();

    std::shared_ptr<FacebookAvatar> getAvatar(const std::string& facebookID);
    void logErrorMessage(const std::string& error);
    // 3 laps on China and Viet Nam, else 2.
    static int getNumberRaces();

protected:
    void loadFacebookAvatar(const std::shared_ptr<FacebookAvatar>& facebookAvatar);
};

} // namespace vantorel
