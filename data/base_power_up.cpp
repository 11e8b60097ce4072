/*
 * Counts down an active power-up, and on firing applies it before saving the player's equipped
 * items.
 */
#include "data/base_power_up.hpp"

#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {

void BasePowerUp::update(CarData& carData, float deltaTime) {
    if (powerState != ACTIVATING) return;
    if (duration <= 0.0f) {
        endPowerUpDuration(carData);
        return;
    }
    duration -= deltaTime;
}

void BasePowerUp::fire(CarData& carData) {
    usePowerUp(carData);
    // Runs after usePowerUp, so the save sees what that changed; with no profile loaded, only the
    // flush below runs.
    if (UserProfile* profile = ProfileManager::userProfile.get()) profile->saveEquippedPowerUps();
    engine::Preferences::store().flush();
}

// A power-up built with no duration (a rank outside 0..4) would divide 0 by 0.
float BasePowerUp::getPercent() const { return totalTime > 0.0f ? duration / totalTime : 0.0f; }

} // namespace vantorel
