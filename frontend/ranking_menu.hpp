#pragma once

#include <array>
#include <string>
#include <vector>

#include "frontend/base_header_menu.hpp"
#include "frontend/ranking_row.hpp"

namespace engine {
class AudioSource;
class Button;
class Control;
class ScrollPanel;
class UiLayout;
} // namespace engine

namespace vantorel {

class ServerHighscore;
struct UserScore;
struct UserScoreCollections;

// The online ranking: asks for the all-time table and posts the player's score when it starts,
// then draws the selected tab from the client's cached answer every frame. The selected tab's
// button is the enabled one; the presses go to hit areas of their own, so every tab can be
// chosen whatever the buttons' states.
class RankingMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "RankingMenu";
    static constexpr int kRows = 25;
    static constexpr int kTitles = 10;
    static constexpr int kNations = 86;
    enum TOP_SCORE_TYPE { MY_POSITION = 0, TOP_WEEK = 1, TOP_MONTH = 2, TOP_ALL_TIME = 3, KING_OF_DAY = 4 };

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    ServerHighscore* serverHighScore = nullptr;
    engine::Button* myPosition = nullptr;
    engine::Button* topWeek = nullptr;
    engine::Button* topMonth = nullptr;
    engine::Button* topAllTime = nullptr;
    engine::Button* kingOfDay = nullptr;
    engine::Control* loadingIndicator = nullptr;
    engine::ScrollPanel* scrollPanel = nullptr;
    std::vector<RankingRow> myPositionList;
    std::array<std::string, kTitles> titleImage;
    std::array<std::string, kNations> flagImage;
    TOP_SCORE_TYPE selectedTopScoreType = MY_POSITION;

    // The first-run nation from the system language, through the player's profile.
    static void detectLanguage();

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void chooseMyPositionRank();
    void chooseTopWeekRank();
    void chooseTopMonthRank();
    void chooseTopAllTimeRank();
    void chooseKingOfDayRank();
    void back();

private:
    void choose(TOP_SCORE_TYPE type);
    void showMyPosition(const UserScoreCollections* answer);
    void showList(const std::vector<UserScore>* list);
    void hideFrom(std::size_t row);
};

} // namespace vantorel
