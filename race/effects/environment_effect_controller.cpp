/*
 * Hides its own object at start when quality is 0; ChangeQualitySettings can later switch it
 * either way.
 */
#include "race/effects/environment_effect_controller.hpp"

#include "race/player_settings.hpp"

namespace vantorel {

void EnvironmentEffectController::start() {
    if (PlayerSettings::quality() == 0) gameObject().setActive(false);
}

void EnvironmentEffectController::ChangeQualitySettings() { gameObject().setActive(PlayerSettings::quality() != 0); }

} // namespace vantorel
