/*
 * Shows three quests with their progress and rewards, and pays out the finished ones.
 * bindControls() connects the rows and buttons, start() loads the profiles and sets up the VIP
 * controls, and update() copies the quest data into the rows. The claim buttons all end in
 * receive(), which changes the stored quest and the player's balances; the next update() draws the
 * result. Row 0 is the daily quest, row 1 the VIP quest and row 2 the random one, and binding,
 * drawing and claiming must agree on that order.
 */
#include "frontend/quest_menu.hpp"

#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/quest_profile.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/countdown_text.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

void QuestItem::bind(engine::UiLayout& layout, int row) {
    questContent = &layout.bind<engine::Label>(MenuControls::row("questContent", row));
    questProgress = &layout.bind<engine::AtlasSprite>(MenuControls::row("questProgress", row));
    questProgressLabel = &layout.bind<engine::Label>(MenuControls::row("questProgressLabel", row));
    moneyReward = &layout.bind<engine::Label>(MenuControls::row("moneyReward", row));
    cashReward = &layout.bind<engine::Label>(MenuControls::row("cashReward", row));
    receiveButton = &layout.bind<engine::Button>(MenuControls::row("receiveButton", row));
}

// Works from the record alone and keeps no state of its own, so it can run every frame. With
// progress 30 and aim 120 the bar gets 0.25 and the label reads "30/120"; the casts to float keep
// that fraction.
void QuestItem::updateData(const QuestProfileData& data) {
    questContent->setText(QuestMenu::getQuestContent(data));
    // A damaged record with no aim reads as full rather than as a bar of NaN.
    questProgress->setFillAmount(data.aim > 0 ? static_cast<float>(data.progress) / static_cast<float>(data.aim) : 1.0f);
    questProgressLabel->setText(std::to_string(data.progress) + "/" + std::to_string(data.aim));
    moneyReward->setText(std::to_string(data.money));
    cashReward->setText(std::to_string(data.cash));
    // Hiding takes both a reached aim and the claim flag. A record with the flag set but progress
    // below its aim gets a disabled button instead.
    if (data.progress >= data.aim && data.receive) receiveButton->hide();
    else receiveButton->setEnabled(data.progress >= data.aim);
}

// Static, so that a row can ask for its text without holding a pointer to the menu. An id outside
// QUEST_TYPE gets a fixed sentence that ignores the record's aim.
std::string QuestMenu::getQuestContent(const QuestProfileData& questData) {
    const std::string aim = std::to_string(questData.aim);
    switch (questData.id) {
    case FLY: return "Fly for " + aim + " seconds";
    case USE_NITRO: return "Use nitro for " + aim + " seconds";
    case GO_SHORTCUT: return "Go shortcut " + aim + " times";
    case DRIFT: return "Drift for " + aim + " seconds";
    case EARN_COINS: return "Earn " + aim + " coins";
    case EARN_NITRO: return "Earn " + aim + " nitro";
    case MAX_SPEED: return "Reach " + aim + " km/h";
    case DESTROY_OBSTACLES: return "Destroy " + aim + " obstacles";
    default: return "Fly 120 seconds";
    }
}

void QuestMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    vipButton = &layout.bind<engine::Button>("vipButton");
    vipQuest = &layout.bind<engine::Control>("vipQuest");
    questRemainingTime = &layout.bind<engine::Label>("questRemainingTime");
    for (int i = 0; i < static_cast<int>(questItemList.size()); ++i) questItemList[i].bind(layout, i);
    MenuControls::onClick(layout, MenuControls::row("receiveButton", 0), [this] { receiveDaily(); });
    MenuControls::onClick(layout, MenuControls::row("receiveButton", 1), [this] { receiveVip(); });
    MenuControls::onClick(layout, MenuControls::row("receiveButton", 2), [this] { receiveRandom(); });
    // The screen gives the VIP button nothing of its own to do: it opens the VIP shop.
    MenuControls::onClick(layout, "vipButton", [this] { buyVIP(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void QuestMenu::start() {
    // Must come before userProfile is read below and before update() uses questProfile.
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    // The VIP level is read here once; update() does not look at it again, so a level gained while
    // the screen is open does not change these two controls.
    if (ProfileManager::userProfile->VipLevel() == 0) {
        vipQuest->setOpacity(0.5f);
        vipButton->show();
    } else {
        vipButton->hide();
    }
}

void QuestMenu::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("MainMenu");
        return;
    }
    updateInfo();
    QuestProfile& quests = *ProfileManager::questProfile;
    // The countdown ends 24 hours after the quests were generated: a set made at 10:00 runs until
    // 10:00 the next day.
    questRemainingTime->setText("Remaining Time: " +
                                CountdownText::until(quests.LastGenQuest().addHours(24), engine::WallClock::now()));
    questItemList[0].updateData(quests.dailyQuest.data);
    questItemList[1].updateData(quests.vipQuest.data);
    questItemList[2].updateData(quests.randomQuest.data);
}

// The row must be the one that update() fills from the same quest, otherwise the wrong button
// disappears. The claim is marked and saved before the reward is added, and the flush comes last,
// after the quest and both balances have changed.
void QuestMenu::receive(QuestProfileItem& quest, int row) {
    // The click sounds before the check, so a press that pays nothing is still heard.
    MainMenuSound::replay(*click);
    // Only a finished quest not yet claimed pays; the button goes at once, so a second press in
    // the same frame finds nothing to press.
    if (quest.data.receive || quest.data.progress < quest.data.aim) return;
    questItemList[row].receiveButton->hide();
    quest.data.receive = true;
    quest.save();
    UserProfile& user = *ProfileManager::userProfile;
    user.Money(addMoneyClamped(user.Money(), quest.data.money));
    user.Diamond(addMoneyClamped(user.Diamond(), quest.data.cash));
    engine::Preferences::store().flush();
}

void QuestMenu::receiveDaily() { receive(ProfileManager::questProfile->dailyQuest, 0); }
void QuestMenu::receiveVip() { receive(ProfileManager::questProfile->vipQuest, 1); }
void QuestMenu::receiveRandom() { receive(ProfileManager::questProfile->randomQuest, 2); }

void QuestMenu::back() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
