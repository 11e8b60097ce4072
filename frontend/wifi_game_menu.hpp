#pragma once

#include <array>
#include <string>
#include <vector>

#include "data/game_data.hpp"
#include "frontend/base_multiplayer_game_menu.hpp"
#include "frontend/lobby_records.hpp"

namespace engine {
class AudioSource;
class Button;
class Control;
class TextBox;
class UiLayout;
} // namespace engine

namespace vantorel {

// The local-network lobby: a map choice and the stored host history. No per-frame step, so
// the back key does nothing; its back button returns to the mode chooser.
class WifiGameMenu : public BaseMultiplayerGameMenu {
public:
    static constexpr const char* kScene = "WifiGameMenu";
    static constexpr int kHistoryButtons = 4;
    static const std::string HOST;
    static constexpr int PORT = 23456;

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Control* chooseActionPanel = nullptr;
    engine::Control* createRoomPanel = nullptr;
    engine::Control* joinRoomPanel = nullptr;
    engine::Button* ipHistoryPanel = nullptr;
    std::array<engine::Button*, kHistoryButtons> ipHistoryList{};
    engine::TextBox* hostInputField = nullptr;
    std::array<engine::Control*, GameData::MAP_COUNT> mapPreview{};
    std::vector<CompactWifiUserData> wifiUserDataList;

    void bindControls(engine::UiLayout& layout);
    void start() override;

    void back();
    void nextMap();
    void prevMap();
    void quitRoom();
    void openIPHistory();
    void closeIPHistory();
    // Entry n - 1 of the history into the host box; an entry the history lacks changes nothing.
    void restoreIPHistory(int n);
    void restoreIPHistory_1() { restoreIPHistory(1); }
    void restoreIPHistory_2() { restoreIPHistory(2); }
    void restoreIPHistory_3() { restoreIPHistory(3); }
    void restoreIPHistory_4() { restoreIPHistory(4); }

private:
    void addCompactUserData(int carID, const std::string& playerName, const std::string& facebookID, const std::string& ip,
                            int defaultAvatar);
    void refreshPreviews();
    void playClick();
};

} // namespace vantorel
