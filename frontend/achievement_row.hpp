#pragma once

#include <string>
#include <string_view>

#include "data/game_data.hpp"

namespace engine {
class AtlasSprite;
class Button;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

class AchievementMenu;

// One achievement row: its claim button, progress text and bar, and coin reward. The controls
// of family f's row i are "receiveReward_<f>_<i>", "progressLabel_<f>_<i>",
// "progressIndicator_<f>_<i>" and "rewardLabel_<f>_<i>" (f: car, challenge, skill, star).
class AchievementRow {
public:
    GameData::ACHIEVEMENT_TYPE achievementType = GameData::CAR_ACHIEVEMENT;
    int id = 0;
    engine::Button* receiveReward = nullptr;
    engine::Label* progressLabel = nullptr;
    engine::AtlasSprite* progressIndicator = nullptr;
    engine::Label* rewardLabel = nullptr;

    static std::string_view familyKey(GameData::ACHIEVEMENT_TYPE type);
    static std::string controlName(std::string_view field, GameData::ACHIEVEMENT_TYPE type, int id);

    // Binds the row's controls and its claim, looks up and shows its reward.
    void bind(engine::UiLayout& layout, AchievementMenu& menu, GameData::ACHIEVEMENT_TYPE type, int rowId);

    // Pays the reward once: a row already claimed or not reached pays nothing, and the button
    // goes at once, so a second click in the same frame finds nothing to pay.
    void receiveAchievementReward();
    // Claim button visible and disabled.
    void disableRewardButton();

    int rewardValue() const { return reward; }
    std::string toString() const;

private:
    int reward = 0;
    AchievementMenu* achivement = nullptr;
};

} // namespace vantorel
