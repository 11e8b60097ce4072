/*
 * Carries the profile's achievement counters into the rows of one family, pairing rule i of the
 * family with row i. refreshAll writes the whole row once, while updateNumberAchievement recounts
 * the claimable rules and touches only the claim buttons. Both dereference the two ProfileManager
 * profiles, so these must exist first.
 */
#include "frontend/achievement_family.hpp"

#include "data/achievement_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "frontend/achievement_row.hpp"
#include "frontend/achievement_table.hpp"

namespace vantorel {

AchievementFamily::AchievementFamily(GameData::ACHIEVEMENT_TYPE type, std::vector<AchievementRow*> rows)
    : type_(type), rows_(std::move(rows)) {}

void AchievementFamily::refreshAll() {
    const AchievementProfile& achievements = *ProfileManager::achievementProfile;
    const AchievementCounters counters = AchievementCounters::read(*ProfileManager::userProfile, achievements);
    const auto rules = AchievementTable::family(type_);
    // Bounded by both lists: a family given fewer rows than rules leaves the surplus rules
    // undrawn, and the counting pass below leaves them uncounted.
    for (std::size_t i = 0; i < rules.size() && i < rows_.size(); ++i) {
        const AchievementState state = AchievementTable::evaluate(rules[i], counters);
        AchievementRow& row = *rows_[i];
        row.progressIndicator->setFillAmount(state.fill);
        row.progressLabel->setText(state.label);
        row.receiveReward->setVisible(state.reached && !achievements.isGetReward(type_, rules[i].id));
    }
}

void AchievementFamily::updateNumberAchievement() {
    updateNumberAchievement(AchievementCounters::read(*ProfileManager::userProfile, *ProfileManager::achievementProfile));
}

void AchievementFamily::updateNumberAchievement(const AchievementCounters& counters) {
    numberNew_ = 0;
    const AchievementProfile& achievements = *ProfileManager::achievementProfile;
    const auto rules = AchievementTable::family(type_);
    for (std::size_t i = 0; i < rules.size() && i < rows_.size(); ++i) {
        AchievementRow& row = *rows_[i];
        // The same comparison evaluate() makes for its reached flag, without building a label
        // string on each frame.
        if (AchievementTable::value(rules[i], counters) >= static_cast<float>(rules[i].threshold)) {
            const bool claimed = achievements.isGetReward(type_, rules[i].id);
            row.receiveReward->setVisible(!claimed);
            if (!claimed) ++numberNew_;
        } else {
            row.disableRewardButton();
        }
    }
}

} // namespace vantorel
