/*
 * Shows the seven-day login strip: bind fetches the controls of each day, setUp lights the days
 * reached, and updateLabel fills in the captions. bind has to come first, since the other two
 * dereference the pointers it stores.
 */
#include "frontend/daily_strip.hpp"

#include <algorithm>

#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

void DailyStrip::bind(engine::UiLayout& layout) {
    for (int i = 0; i < kDays; ++i) {
        dayImageList[i] = &layout.bind<engine::Button>(MenuControls::row("dayImageList", i));
        dayList[i] = &layout.bind<engine::Button>(MenuControls::row("dayList", i));
        dailyRewardLabel[i] = &layout.bind<engine::Label>(MenuControls::row("dailyRewardLabel", i));
        tweenFloatAnimation[i] = &layout.bindTween<engine::TweenFloat>(MenuControls::row("tweenFloatAnimation", i));
    }
}

void DailyStrip::setUp(int numberLogin) {
    // The clamped value drives only the enabling. A streak of 3 enables rows 0 to 2 and plays
    // tween 2; a streak of 0 enables nothing and plays nothing.
    const int reached = std::clamp(numberLogin, 0, kDays);
    for (int i = 0; i < kDays; ++i) {
        dayImageList[i]->setEnabled(i < reached);
        dayList[i]->setEnabled(i < reached);
    }
    if (numberLogin >= 1 && numberLogin <= kDays) tweenFloatAnimation[numberLogin - 1]->play();
}

// t / 2 and t / 3 are the item ranks that DailyLogin::receiveReward grants, turned into seconds or
// percent. For t = 5, day 3 reads 20s and day 4 reads 40%.
std::string DailyStrip::rewardText(int day, int t) {
    switch (day) {
    case 1: return std::to_string(100 * t + 500) + "\ncoins";
    case 2: return std::to_string(200 * t + 750) + "\ncoins";
    case 3: return "Acceleration\n" + std::to_string(5 * (t / 2) + 10) + "s";
    case 4: return "Nitro\n" + std::to_string(20 * (t / 3) + 20) + "%";
    case 5: return "Police\nlicense " + std::to_string(5 * (t / 2) + 10) + "s";
    case 6: return "Nitro\n" + std::to_string(20 * (t / 2) + 20) + "%";
    case 7: return "Reward\nX2";
    default: return {};
    }
}

void DailyStrip::updateLabel() {
    const int t = RewardData::getTitleID(ProfileManager::userProfile->Score());
    for (int i = 0; i < kDays; ++i) dailyRewardLabel[i]->setText(rewardText(i + 1, t));
}

} // namespace vantorel
