/*
 * Decides the streak day while the controls are being bound, grants its reward there and then, and
 * shows the week strip. The stored day number links the steps: decideStreak writes it,
 * receiveReward pays by it, and start reads it to light the strip and place the collect button.
 */
#include "frontend/daily_login.hpp"

#include <algorithm>

#include "data/base_power_up.hpp"
#include "data/daily_bonus_profile.hpp"
#include "data/game_data.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {
namespace {

void addItem(BasePowerUp::POWER_UP_TYPE type, int rank) {
    UserProfile& user = *ProfileManager::userProfile;
    user.powerUpList.push_back(BasePowerUpData{static_cast<int>(type), rank});
    user.savePowerUp();
}

} // namespace

void DailyLogin::bindControls(engine::UiLayout& layout) {
    strip.bind(layout);
    collectButton = &layout.bind<engine::Button>("collectButton");
    MenuControls::onClick(layout, "collectButton", [this] { receiveDailyLoginReward(); });
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
    // Comes last because decideStreak writes the strip's captions and sets the click volume, so
    // both must be bound by then.
    decideStreak();
}

void DailyLogin::decideStreak() {
    ProfileManager::init();
    DailyBonusProfile& bonus = *ProfileManager::dailyBonusProfile;
    const engine::DateTime now = engine::WallClock::now();
    int day = 1;
    if (bonus.NumberLogin() > 0) {
        const double hours = now.hoursSince(bonus.LastLogin());
        if (hours < 24.0) {
            // Too soon (or the clock went back): nothing is granted and the window stays.
            engine::SceneManager::loadScene("MainMenu");
            updateLabel();
            engine::Preferences::store().flush();
            click->setVolume(MainMenuSound::soundVolume());
            return;
        }
        // From 24 up to and including 48 hours the streak grows by one and stops at 7; after that
        // it restarts. A stored day 3 becomes 4 after 30 hours but 1 after 50, and day 7 stays 7.
        day = hours <= 48.0 ? std::min(bonus.NumberLogin() + 1, DailyStrip::kDays) : 1;
    }
    // Stored before receiveReward runs, since that reads the day from the profile instead of
    // taking it as an argument.
    bonus.NumberLogin(day);
    receiveReward();
    // Written only when a reward is granted, so an early visit does not push the 24-hour window
    // back.
    bonus.LastLogin(now);
    updateLabel();
    engine::Preferences::store().flush();
    click->setVolume(MainMenuSound::soundVolume());
}

// Rewards grow with the title id t, using integer division. With t = 5, day 1 adds 1000 coins, day
// 3 an item of rank 2 and day 4 one of rank 1. DailyStrip::rewardText builds its captions from the
// same formulas, so change both together.
void DailyLogin::receiveReward() {
    UserProfile& user = *ProfileManager::userProfile;
    const int t = RewardData::getTitleID(user.Score());
    switch (ProfileManager::dailyBonusProfile->NumberLogin()) {
    case 1: user.Money(addMoneyClamped(user.Money(), 100LL * t + 500)); break;
    case 2: user.Money(addMoneyClamped(user.Money(), 200LL * t + 750)); break;
    case 3: addItem(BasePowerUp::ACCELERATION, t / 2); break;
    case 4: addItem(BasePowerUp::NITRO_TANK, t / 3); break;
    case 5: addItem(BasePowerUp::POLICE_PREVENT, t / 2); break;
    case 6: addItem(BasePowerUp::NITRO_TANK, t / 2); break;
    case 7:
        GameData::IsDoubleReward(true);
        user.saveBoughtPowerUp(1);
        break;
    default: break;
    }
}

void DailyLogin::start() {
    const int day = ProfileManager::dailyBonusProfile->NumberLogin();
    strip.setUp(day);
    // Keeps day - 1 inside the seven entries. The button moves to the current day's x and keeps
    // its own y.
    if (day >= 1 && day <= DailyStrip::kDays) {
        const glm::vec2 at = collectButton->position();
        collectButton->setPosition({strip.dayImageList[day - 1]->position().x, at.y});
    }
}

void DailyLogin::update() {
    if (MenuControls::backKeyReleased()) receiveDailyLoginReward();
}

void DailyLogin::receiveDailyLoginReward() {
    MainMenuSound::replay(*click);
    AutoFade::LoadLevel("MainMenu");
}

} // namespace vantorel
