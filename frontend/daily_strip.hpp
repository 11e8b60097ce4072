#pragma once

#include <array>
#include <string>

#include "engine/ui/tween.hpp"

namespace engine {
class Button;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The seven days of the login streak as the daily-login screen and the gift screen's daily tab
// show them: a picture and a caption per day, the current day's highlight and the reward texts.
// Day k (1 to 7) is row k - 1 of each array.
class DailyStrip {
public:
    static constexpr int kDays = 7;

    std::array<engine::Button*, kDays> dayImageList{};
    std::array<engine::Button*, kDays> dayList{};
    std::array<engine::TweenFloat*, kDays> tweenFloatAnimation{};
    std::array<engine::Label*, kDays> dailyRewardLabel{};

    // "dayImageList_<i>", "dayList_<i>", "dailyRewardLabel_<i>" and the tweens
    // "tweenFloatAnimation_<i>".
    void bind(engine::UiLayout& layout);

    // The days reached so far enabled, the current one's highlight played, the later ones
    // disabled. A streak above 7 (never written by the game) enables every day and highlights none.
    void setUp(int numberLogin);

    // The reward texts for the player's title, from the player's current score.
    void updateLabel();

    // The reward text of day 1 to 7 for title id 0 to 9; empty for any other day.
    static std::string rewardText(int day, int titleId);
};

} // namespace vantorel
