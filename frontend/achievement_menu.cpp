/*
 * Wires the achievements screen to its layout and keeps its claim buttons and badges current.
 * bindControls() must run first, since it sizes the row lists and sets the control pointers;
 * start() then builds the four family objects over those rows and opens a tab, and update() relies
 * on both. Each tab button ends in selectTab(), which keeps the tab container and the buttons in
 * step. getNumberAchivement() stands apart and needs no screen.
 */
#include "frontend/achievement_menu.hpp"

#include "data/achievement_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/tab_container.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/achievement_table.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/menu_statics.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {
namespace {

// Collects tweens by probing row 0, 1, 2 and so on until the layout has none of that name, so the
// list needs no fixed length. A gap ends the search: with rows 0, 1 and 3 present, only the first
// two are returned.
std::vector<engine::TweenFloat*> bindTweens(engine::UiLayout& layout, const char* name) {
    std::vector<engine::TweenFloat*> tweens;
    for (int i = 0; layout.findTween(MenuControls::row(name, i)); ++i)
        tweens.push_back(&layout.bindTween<engine::TweenFloat>(MenuControls::row(name, i)));
    return tweens;
}

} // namespace

// Returns 0 while either profile is missing, so it can be called before ProfileManager::init().
int AchievementMenu::getNumberAchivement() {
    if (!ProfileManager::userProfile || !ProfileManager::achievementProfile) return 0;
    const AchievementProfile& achievements = *ProfileManager::achievementProfile;
    const AchievementCounters counters = AchievementCounters::read(*ProfileManager::userProfile, achievements);
    int count = 0;
    for (const AchievementRule& rule : AchievementTable::all())
        if (AchievementTable::claimable(rule, counters, achievements)) ++count;
    return count;
}

void AchievementMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    for (int i = 0; i < kTabs; ++i) achievementTab[static_cast<std::size_t>(i)] = &layout.bind<engine::Button>(MenuControls::row("achievementTab", i));
    MenuControls::onClick(layout, MenuControls::row("achievementTab", 0), [this] { changeToCarTab(); });
    MenuControls::onClick(layout, MenuControls::row("achievementTab", 1), [this] { changeToChallengesTab(); });
    MenuControls::onClick(layout, MenuControls::row("achievementTab", 2), [this] { changeToSkillsTab(); });
    MenuControls::onClick(layout, MenuControls::row("achievementTab", 3), [this] { changeToStarsTab(); });
    MenuControls::onClick(layout, MenuControls::row("achievementTab", 4), [this] { changeToTitleTab(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
    tabContainer = &layout.bind<engine::TabContainer>("tabContainer");
    // The order must follow the ACHIEVEMENT_TYPE values, because the index is cast to that type
    // below and also picks the table slice, the badge and the tab.
    const std::array<std::vector<AchievementRow>*, 4> families{&carsAchievement, &challengesAchievement, &skillsAchievement, &starsAchievement};
    for (int type = 0; type < 4; ++type) {
        auto& rows = *families[static_cast<std::size_t>(type)];
        // Sized before any row is bound, and it must stay that way: the click handler of each row
        // captures its address, and the family objects keep pointers to the rows. A later resize
        // could move the rows and leave both dangling.
        rows.resize(static_cast<std::size_t>(AchievementTable::familySize(type)));
        for (int id = 0; id < static_cast<int>(rows.size()); ++id)
            rows[static_cast<std::size_t>(id)].bind(layout, *this, static_cast<GameData::ACHIEVEMENT_TYPE>(type), id);
        newAchievement[static_cast<std::size_t>(type)] = &layout.bind<engine::Label>(MenuControls::row("newAchievement", type));
        newAchievementPanel[static_cast<std::size_t>(type)] = &layout.bind<engine::Control>(MenuControls::row("newAchievementPanel", type));
    }
    for (int k = 0; k < kTitles; ++k) titleList[static_cast<std::size_t>(k)].bind(layout, k);
    carsTween = bindTweens(layout, "carsTween");
    challengesTween = bindTweens(layout, "challengesTween");
    skillsTween = bindTweens(layout, "skillsTween");
    starsTween = bindTweens(layout, "starsTween");
    titleAchivement = &layout.bind<engine::ScrollPanel>("titleAchivement");
    upSprite = &layout.bind<engine::Control>("upSprite");
    downSprite = &layout.bind<engine::Control>("downSprite");
    titleTip = &layout.bind<engine::Label>("titleTip");
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

// The profiles are initialised first because the family refreshes and the title lookup below read
// them.
void AchievementMenu::start() {
    ProfileManager::init();
    tabContainer->setSelectedIndex(0);
    achievementTab[0]->setEnabled(false);
    // Hands out addresses of the rows rather than copies, so what a family changes is the row that
    // the click handler sees.
    auto rows = [](std::vector<AchievementRow>& list) {
        std::vector<AchievementRow*> out;
        for (AchievementRow& row : list) out.push_back(&row);
        return out;
    };
    carAchivement = std::make_unique<CarAchivement>(rows(carsAchievement));
    carAchivement->updateCarsAchievement();
    challengeAchivement = std::make_unique<ChallengeAchivement>(rows(challengesAchievement));
    challengeAchivement->updateChallengesAchievement();
    skillAchivement = std::make_unique<SkillAchivement>(rows(skillsAchievement));
    skillAchivement->updateSkillsAchievement();
    starAchivement = std::make_unique<StarAchivement>(rows(starsAchievement));
    starAchivement->updateStarsAchievement();
    // Runs even when the Title tab is about to open. If the car tab opens instead,
    // changeToFamilyTab() leaves these alone while they are still playing.
    for (engine::TweenFloat* tween : carsTween) tween->play();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    // Set before a tab is chosen, because both branches below go through selectTab(), which plays
    // the click.
    click->setVolume(MainMenuSound::soundVolume());
    const int current = RewardData::getTitleID(ProfileManager::userProfile->Score());
    for (int k = 0; k < kTitles; ++k) titleList[static_cast<std::size_t>(k)].show(k, current);
    if (MenuStatics::isLoadingTitle) changeToTitleTab();
    else changeToCarTab();
    // The request holds for one opening only; without this reset, the next visit would land on the
    // Title tab again.
    MenuStatics::isLoadingTitle = false;
}

void AchievementMenu::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("MainMenu");
        // Skips the header and badge refresh once the level change has been requested.
        return;
    }
    updateInfo();
    const std::array<AchievementFamily*, 4> families{carAchivement.get(), challengeAchivement.get(), skillAchivement.get(), starAchivement.get()};
    // One snapshot serves all four families, so their badges agree within a frame and the profile
    // is not read four times.
    const AchievementCounters counters = AchievementCounters::read(*ProfileManager::userProfile, *ProfileManager::achievementProfile);
    for (std::size_t k = 0; k < families.size(); ++k) {
        families[k]->updateNumberAchievement(counters);
        const int n = families[k]->numberNew();
        // At zero the label keeps its last number and only the panel is hidden.
        if (n > 0) newAchievement[k]->setText(std::to_string(n));
        newAchievementPanel[k]->setVisible(n > 0);
    }
}

void AchievementMenu::playClick() { MainMenuSound::replay(*click); }

void AchievementMenu::back() {
    playClick();
    AutoFade::LoadLevel("MainMenu");
}

void AchievementMenu::unfocusAll() {
    for (engine::Button* tab : achievementTab) tab->setEnabled(true);
}

// The current tab is the one whose button is disabled, so it cannot be clicked again. All the
// buttons must be enabled before this one is disabled; in the reverse order the chosen tab would
// end up enabled too.
void AchievementMenu::selectTab(int index) {
    playClick();
    unfocusAll();
    tabContainer->setSelectedIndex(index);
    achievementTab[static_cast<std::size_t>(index)]->setEnabled(false);
}

void AchievementMenu::changeToFamilyTab(int index, const std::vector<engine::TweenFloat*>& tweens) {
    selectTab(index);
    for (engine::TweenFloat* tween : tweens)
        if (!tween->isPlaying()) tween->play();
    upSprite->show();
    downSprite->show();
    titleTip->hide();
}

void AchievementMenu::changeToCarTab() { changeToFamilyTab(0, carsTween); }
void AchievementMenu::changeToChallengesTab() { changeToFamilyTab(1, challengesTween); }
void AchievementMenu::changeToSkillsTab() { changeToFamilyTab(2, skillsTween); }
void AchievementMenu::changeToStarsTab() { changeToFamilyTab(3, starsTween); }

// Index 4 follows the four family indices. This tab has no tweens to start, and it swaps the up
// and down sprites for the tip, the reverse of what changeToFamilyTab() does.
void AchievementMenu::changeToTitleTab() {
    selectTab(4);
    upSprite->hide();
    downSprite->hide();
    titleTip->show();
}

} // namespace vantorel
