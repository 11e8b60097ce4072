#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/lobby_names.hpp"
#include "data/game_data.hpp"
#include "frontend/base_multiplayer_game_menu.hpp"

namespace engine {
class AudioSource;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

class ChangeAvatar;

// The online lobby: shows the room's bet and invents six opponents, whose names the next race
// takes up. No per-frame step: the back key does nothing and the header's buttons are the way
// out.
class InternetGameMenu : public BaseMultiplayerGameMenu {
public:
    static constexpr const char* kScene = "InternetGameMenu";
    static constexpr int kOpponents = 6;
    static constexpr float WAITING_TIME = 31.0f;
    static constexpr float SYNC_LEVEL_TIME = 0.1f;
    static std::string serverConnectionDetails;
    static inline std::vector<std::string>& fakePlayerName = LobbyNames::fakePlayerName;
    static std::vector<int> fakePlayerAvatar;
    static const std::array<std::string, 4> HOST;
    static const std::string APP_ID;

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    ChangeAvatar* changeAvatar = nullptr;
    engine::Label* betValue = nullptr;

    void bindControls(engine::UiLayout& layout);
    void start() override;
};

} // namespace vantorel
