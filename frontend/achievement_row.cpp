/*
 * Ties one achievement row to its four layout controls and pays its reward when the button is
 * clicked. bind() has to run before the other instance methods, as it sets the control pointers,
 * the reward and the menu that plays the click. A claim is then judged on the profile and the rule
 * table, not on what the button shows.
 */
#include "frontend/achievement_row.hpp"

#include "data/achievement_profile.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/achievement_menu.hpp"
#include "frontend/achievement_table.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

std::string_view AchievementRow::familyKey(GameData::ACHIEVEMENT_TYPE type) {
    switch (type) {
    case GameData::CAR_ACHIEVEMENT: return "car";
    case GameData::CHALLENGE_ACHIEVEMENT: return "challenge";
    case GameData::SKILL_ACHIEVEMENT: return "skill";
    case GameData::STAR_ACHIEVEMENT: return "star";
    }
    // Reached only by a value outside the four enumerators, which is then named like a car row.
    return "car";
}

// For example, field "receiveReward" with the skill type and row 3 gives "receiveReward_skill_3".
std::string AchievementRow::controlName(std::string_view field, GameData::ACHIEVEMENT_TYPE type, int rowId) {
    return std::string(field) + "_" + std::string(familyKey(type)) + "_" + std::to_string(rowId);
}

void AchievementRow::bind(engine::UiLayout& layout, AchievementMenu& menu, GameData::ACHIEVEMENT_TYPE type, int rowId) {
    achievementType = type;
    id = rowId;
    achivement = &menu;
    receiveReward = &layout.bind<engine::Button>(controlName("receiveReward", type, rowId));
    progressLabel = &layout.bind<engine::Label>(controlName("progressLabel", type, rowId));
    progressIndicator = &layout.bind<engine::AtlasSprite>(controlName("progressIndicator", type, rowId));
    rewardLabel = &layout.bind<engine::Label>(controlName("rewardLabel", type, rowId));
    // The handler keeps this row's address, so the row must not be moved or copied elsewhere after
    // binding.
    MenuControls::onClick(layout, receiveReward->name(), [this] { receiveAchievementReward(); });
    reward = RewardData::getAchievementReward(type, rowId);
    rewardLabel->setText(engine::Format::grouped(static_cast<std::int64_t>(reward)));
}

void AchievementRow::receiveAchievementReward() {
    if (achivement) achivement->playClick();
    AchievementProfile& achievements = *ProfileManager::achievementProfile;
    UserProfile& user = *ProfileManager::userProfile;
    const auto rules = AchievementTable::family(achievementType);
    // The id indexes the family's rules directly below, so one outside the slice stops here, after
    // the click sound but before any payment.
    if (id < 0 || id >= static_cast<int>(rules.size())) return;
    // Read again at the click, because the button reflects the last refresh and not necessarily
    // the present state.
    const AchievementCounters counters = AchievementCounters::read(user, achievements);
    if (!AchievementTable::claimable(rules[static_cast<std::size_t>(id)], counters, achievements)) return;
    receiveReward->hide();
    user.Money(addMoneyClamped(user.Money(), reward));
    achievements.saveGetRewardAchievement(achievementType, id);
    // Flushed last, once both the new balance and the claim mark have been set.
    engine::Preferences::store().flush();
}

// Shows the button as well as disabling it, because refreshAll() hides the button of an unreached
// row and the per-frame pass wants it visible but not clickable.
void AchievementRow::disableRewardButton() {
    receiveReward->show();
    receiveReward->setEnabled(false);
}

std::string AchievementRow::toString() const {
    return receiveReward->name() + "-" + progressLabel->text() + "-" + progressIndicator->text();
}

} // namespace vantorel
