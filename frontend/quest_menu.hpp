#pragma once

#include <array>
#include <string>

#include "frontend/base_header_menu.hpp"

namespace engine {
class AtlasSprite;
class AudioSource;
class Button;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

struct QuestProfileData;
class QuestProfileItem;

// One quest row: text, progress bar and label, coin and cash reward, claim button.
struct QuestItem {
    engine::Label* questContent = nullptr;
    engine::AtlasSprite* questProgress = nullptr;
    engine::Label* questProgressLabel = nullptr;
    engine::Label* moneyReward = nullptr;
    engine::Label* cashReward = nullptr;
    engine::Button* receiveButton = nullptr;

    // The controls of row i: "questContent_<i>", "questProgress_<i>", ...
    void bind(engine::UiLayout& layout, int row);
    // A claimed quest's button is hidden for good; a finished one is enabled, any other disabled.
    void updateData(const QuestProfileData& data);
};

// The quest screen: the daily, VIP and random quests with their claim buttons, and the time
// left until they are replaced.
class QuestMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "QuestMenu";
    enum QUEST_TYPE { FLY = 0, USE_NITRO = 1, GO_SHORTCUT = 2, DRIFT = 3, EARN_COINS = 4, EARN_NITRO = 5, MAX_SPEED = 6, DESTROY_OBSTACLES = 7 };

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Button* vipButton = nullptr;
    std::array<QuestItem, 3> questItemList;
    engine::Control* vipQuest = nullptr;
    engine::Label* questRemainingTime = nullptr;

    static std::string getQuestContent(const QuestProfileData& questData);

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void receiveDaily();
    void receiveVip();
    void receiveRandom();
    void back();

private:
    void receive(QuestProfileItem& quest, int row);
};

} // namespace vantorel
