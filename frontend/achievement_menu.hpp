/*
 * Declares the screen object that owns the achievement rows, the title columns and the four family
 * objects that work on those rows. Controls, tweens and audio sources are held as raw pointers
 * that stay null or empty until bindControls() fills them in. The family objects come later, in
 * start(), so the order is bindControls(), start(), then update() each frame.
 */
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "frontend/achievement_family.hpp"
#include "frontend/achievement_row.hpp"
#include "frontend/base_header_menu.hpp"
#include "frontend/title_column.hpp"

namespace engine {
class AudioSource;
class Button;
class Control;
class Label;
class ScrollPanel;
class TabContainer;
class UiLayout;
} // namespace engine

namespace vantorel {

// The achievements screen: the four families with their claims and badges, and the title
// ladder. Opens on the Title tab when asked to (UserInfoScripts::isLoadingTitle).
class AchievementMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "Achievement";
    // The four families take tabs 0 to 3 and the titles tab 4.
    static constexpr int kTabs = 5;
    static constexpr int kTitles = 10;

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    std::array<engine::Button*, kTabs> achievementTab{};
    engine::TabContainer* tabContainer = nullptr;
    // These four lists get their length in bindControls() and must not grow or shrink afterwards,
    // since families and click handlers refer to rows by address.
    std::vector<AchievementRow> carsAchievement;
    std::vector<AchievementRow> challengesAchievement;
    std::vector<AchievementRow> skillsAchievement;
    std::vector<AchievementRow> starsAchievement;
    std::array<TitleColumn, kTitles> titleList;
    std::vector<engine::TweenFloat*> carsTween, challengesTween, skillsTween, starsTween;
    // Indexed by achievement type, as is the panel array below; the Title tab has no badge.
    std::array<engine::Label*, 4> newAchievement{};
    std::array<engine::Control*, 4> newAchievementPanel{};
    // Null until start() creates them, and update() dereferences all four without a check.
    std::unique_ptr<CarAchivement> carAchivement;
    std::unique_ptr<ChallengeAchivement> challengeAchivement;
    std::unique_ptr<SkillAchivement> skillAchivement;
    std::unique_ptr<StarAchivement> starAchivement;
    engine::ScrollPanel* titleAchivement = nullptr;
    engine::Control* upSprite = nullptr;
    engine::Control* downSprite = nullptr;
    engine::Label* titleTip = nullptr;

    // The number of claimable achievements among all 56, from the profile alone.
    static int getNumberAchivement();

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void back();
    void changeToCarTab();
    void changeToChallengesTab();
    void changeToSkillsTab();
    void changeToStarsTab();
    void changeToTitleTab();
    void unfocusAll();

    void playClick();

private:
    void selectTab(int index);
    void changeToFamilyTab(int index, const std::vector<engine::TweenFloat*>& tweens);
};

} // namespace vantorel
