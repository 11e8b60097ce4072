/*
 * Prepares the device and the profile at start-up, then picks the next scene.
 */
#include "shell/splash.hpp"

#include "data/daily_bonus_profile.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/wall_clock.hpp"

namespace vantorel {

void Splash::start() {
    engine::Device::setRunInBackground(true);
    engine::Device::setResolution(800, 480, true);
    engine::Device::setSleepTimeout(engine::Device::kNeverSleep);
    engine::Device::setTargetFrameRate(30);
    ProfileManager::init();
    // Must follow ProfileManager::init(), as it reads through dailyBonusProfile.
    const double hours = engine::WallClock::now().hoursSince(ProfileManager::dailyBonusProfile->lastLogin);
    // Exactly 24.0 hours still opens MainMenu; 24.5 opens DailyLogin.
    engine::SceneManager::loadSceneAsync(hours <= 24.0 ? "MainMenu" : "DailyLogin");
}

} // namespace vantorel
