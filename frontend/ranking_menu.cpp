/*
 * Draws five ranking tabs from one shared server answer and sends the player's score out. start()
 * makes the request and the post; update() then looks at ServerHighscore::topAllTime every frame
 * and passes the part for the selected tab to showMyPosition() or showList(). The tabs share one
 * fixed pool of rows, so both methods fill from the top and leave the rest to hideFrom(). Choosing
 * a tab only changes the selection, and the next update() draws it without a new request.
 */
#include "frontend/ranking_menu.hpp"

#include <glm/vec4.hpp>

#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/kept_highscore.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/show_national.hpp"
#include "shell/auto_fade.hpp"
#include "shell/server_highscore.hpp"

namespace vantorel {
namespace {

// The player's own row gets an opaque grey; the other rows have alpha 0, so their background is
// fully transparent.
const glm::vec4 kOwnRow(0.5f, 0.5f, 0.5f, 1.0f);
const glm::vec4 kOtherRow(0.0f, 0.0f, 0.0f, 0.0f);

} // namespace

void RankingMenu::detectLanguage() { NationDetection::detectLanguage(); }

void RankingMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    myPosition = &layout.bind<engine::Button>("myPosition");
    topWeek = &layout.bind<engine::Button>("topWeek");
    topMonth = &layout.bind<engine::Button>("topMonth");
    topAllTime = &layout.bind<engine::Button>("topAllTime");
    kingOfDay = &layout.bind<engine::Button>("kingOfDay");
    MenuControls::onClick(layout, "chooseMyPositionRank", [this] { chooseMyPositionRank(); });
    MenuControls::onClick(layout, "chooseTopWeekRank", [this] { chooseTopWeekRank(); });
    MenuControls::onClick(layout, "chooseTopMonthRank", [this] { chooseTopMonthRank(); });
    MenuControls::onClick(layout, "chooseTopAllTimeRank", [this] { chooseTopAllTimeRank(); });
    MenuControls::onClick(layout, "chooseKingOfDayRank", [this] { chooseKingOfDayRank(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
    loadingIndicator = &layout.bind<engine::Control>("loadingIndicator");
    scrollPanel = &layout.bind<engine::ScrollPanel>("scrollPanel");
    // Image names are built once here, "menu_title_0" to "menu_title_9" and one flag for each
    // nation. The rows look them up by title and nation number, so the order in both arrays
    // matters.
    for (int t = 0; t < kTitles; ++t) titleImage[static_cast<std::size_t>(t)] = "menu_title_" + std::to_string(t);
    for (int n = 0; n < kNations; ++n) flagImage[static_cast<std::size_t>(n)] = ShowNational::flagName(n);
    // The pool gets its full size before binding, and its size is not changed afterwards. Each row
    // also keeps a pointer to this menu, so the menu must stay where it is while the rows are in
    // use.
    myPositionList.resize(kRows);
    for (int i = 0; i < kRows; ++i) myPositionList[static_cast<std::size_t>(i)].bind(layout, *this, i);
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
    serverHighScore = &KeptHighscore::instance();
}

void RankingMenu::start() {
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    // Without this the rows could show their layout contents until the first update().
    for (RankingRow& row : myPositionList) row.setVisible(false);
    // Goes through choose(), which plays the click, so it has to follow the volume setting above.
    chooseMyPositionRank();
    const UserProfile& user = *ProfileManager::userProfile;
    const std::string& device = engine::DeviceId::get();
    // The table is asked for before the score goes out.
    serverHighScore->getScoreAllTime(device, kRows);
    serverHighScore->postScore(user.Score(), user.getNumberStar(), device, user.PlayerName(), std::to_string(user.Nation()));
}

void RankingMenu::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("MainMenu");
        return;
    }
    updateInfo();
    const auto& answer = ServerHighscore::topAllTime;
    // Only a missing answer counts as loading. An answer that reports no success turns the
    // indicator off, and the position tab then stays empty.
    loadingIndicator->setVisible(!answer.has_value());
    // A null pointer stands for "no answer yet"; both drawing methods accept it and hide every
    // row.
    const UserScoreCollections* a = answer ? &*answer : nullptr;
    switch (selectedTopScoreType) {
    case MY_POSITION: showMyPosition(a); break;
    case TOP_WEEK: showList(a ? &a->top_list_week : nullptr); break;
    case TOP_MONTH: showList(a ? &a->top_list_month : nullptr); break;
    case TOP_ALL_TIME: showList(a ? &a->top_list : nullptr); break;
    case KING_OF_DAY: showList(a ? &a->top_list_day : nullptr); break;
    }
}

// Hides from the given row to the end: 0 empties the whole table, and a row equal to the pool size
// does nothing.
void RankingMenu::hideFrom(std::size_t row) {
    for (; row < myPositionList.size(); ++row) myPositionList[row].setVisible(false);
}

// Fills the rows in the order entries above, the player, entries below, with one running row
// index. If the answer has no entry for the player, the entries below follow directly.
void RankingMenu::showMyPosition(const UserScoreCollections* answer) {
    if (!answer || !answer->success || !answer->user_score) {
        hideFrom(0);
        return;
    }
    const CurrentUserScore& mine = *answer->user_score;
    const std::size_t pool = myPositionList.size();
    // Rows beyond the pool are cut from the top of the entries above the player, so the
    // player's own row always shows.
    const std::size_t room = pool > 0 ? pool - 1 : 0;
    // With 25 rows there is room for 24 entries above the player. Of 30 such entries the first 6
    // are skipped, the player lands in row 24 and no entry below fits. With 10 entries nothing is
    // skipped, the player is in row 10 and 14 rows remain. The size test comes first because an
    // unsigned subtraction below zero would wrap to a huge number.
    const std::size_t skip = mine.prev_user.size() > room ? mine.prev_user.size() - room : 0;
    std::size_t row = 0;
    for (std::size_t i = skip; i < mine.prev_user.size(); ++i, ++row) {
        myPositionList[row].setBackground(kOtherRow);
        myPositionList[row].setVisible(true);
        myPositionList[row].updateMyPositionScore(mine.prev_user[i]);
    }
    if (row < pool && mine.user) {
        const HighScoreUserInfo& own = *mine.user;
        myPositionList[row].setBackground(kOwnRow);
        myPositionList[row].setVisible(true);
        myPositionList[row].updateMyPositionScore(own);
        ++row;
        const std::string& name = ProfileManager::userProfile->PlayerName();
        // The name in the local profile takes precedence over the one in the answer.
        if (own.username != name) serverHighScore->changeName(engine::DeviceId::get(), name);
    }
    for (std::size_t i = 0; i < mine.next_user.size() && row < pool; ++i, ++row) {
        myPositionList[row].setBackground(kOtherRow);
        myPositionList[row].setVisible(true);
        myPositionList[row].updateMyPositionScore(mine.next_user[i]);
    }
    // Clears rows left over from a longer list, for example after a change of tab.
    hideFrom(row);
}

// The place shown comes from the index in the list, so the list must already be in ranking order.
// Entries beyond the pool are dropped from the end.
void RankingMenu::showList(const std::vector<UserScore>* list) {
    if (!list) {
        hideFrom(0);
        return;
    }
    std::size_t pos = 0;
    for (; pos < list->size() && pos < myPositionList.size(); ++pos) {
        myPositionList[pos].setBackground(kOtherRow);
        myPositionList[pos].setVisible(true);
        myPositionList[pos].updateMyPositionScore((*list)[pos], static_cast<int>(pos));
    }
    hideFrom(pos);
}

// The tabs array must keep the order of TOP_SCORE_TYPE, because the index is compared with the
// enum value: TOP_MONTH is 2 and enables only tabs[2]. The scroll goes back to the start so that a
// new list is not opened halfway down.
void RankingMenu::choose(TOP_SCORE_TYPE type) {
    selectedTopScoreType = type;
    const std::array<engine::Button*, 5> tabs{myPosition, topWeek, topMonth, topAllTime, kingOfDay};
    for (std::size_t i = 0; i < tabs.size(); ++i) tabs[i]->setEnabled(static_cast<int>(i) == type);
    scrollPanel->setScrollPosition({0.0f, 0.0f});
    MainMenuSound::replay(*click);
}

void RankingMenu::chooseMyPositionRank() { choose(MY_POSITION); }
void RankingMenu::chooseTopWeekRank() { choose(TOP_WEEK); }
void RankingMenu::chooseTopMonthRank() { choose(TOP_MONTH); }
void RankingMenu::chooseTopAllTimeRank() { choose(TOP_ALL_TIME); }
void RankingMenu::chooseKingOfDayRank() { choose(KING_OF_DAY); }

void RankingMenu::back() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
