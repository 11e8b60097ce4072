/*
 * Reads the profile's settings afresh on each call; with none loaded, quality is 0 and both
 * volumes are full.
 */
#include "race/player_settings.hpp"

#include "data/profile_manager.hpp"
#include "data/settings.hpp"

namespace vantorel {

int PlayerSettings::quality() {
    const Settings* s = ProfileManager::setttings.get();
    return s ? s->quality : 0;
}

float PlayerSettings::soundVolume() {
    const Settings* s = ProfileManager::setttings.get();
    // A stored 40 gives 0.4.
    return (s ? s->soundVolume : 100.0f) / 100.0f;
}

float PlayerSettings::musicVolume() {
    const Settings* s = ProfileManager::setttings.get();
    return (s ? s->musicVolume : 100.0f) / 100.0f;
}

} // namespace vantorel
