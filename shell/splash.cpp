/*
 * Prepares the display and the profile, then opens the next scene in the background. A requested
 * scene that is registered wins; otherwise the time since the last login decides.
 */
#include "shell/splash.hpp"

#include "data/daily_bonus_profile.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/wall_clock.hpp"

namespace vantorel {

std::string Splash::startScene;

void Splash::start() {
    engine::Device::setRunInBackground(true);
    engine::Device::setResolution(800, 480, true);
    engine::Device::setSleepTimeout(engine::Device::kNeverSleep);
    engine::Device::setTargetFrameRate(30);
    ProfileManager::init();
    if (!startScene.empty()) {
        if (engine::SceneManager::hasScene(startScene)) {
            engine::SceneManager::loadSceneAsync(startScene);
            return;
        }
        engine::Log::error("Splash: no scene named '" + startScene + "'; starting as usual");
    }
    // Read only after ProfileManager::init(), which sets up the profile. Exactly 24.0 hours still
    // opens MainMenu; 24.5 opens DailyLogin.
    const double hours = engine::WallClock::now().hoursSince(ProfileManager::dailyBonusProfile->lastLogin);
    engine::SceneManager::loadSceneAsync(hours <= 24.0 ? "MainMenu" : "DailyLogin");
}

} // namespace vantorel
