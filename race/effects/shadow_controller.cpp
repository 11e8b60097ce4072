/*
 * Follows the quality setting by polling it each fixed step, and touches the projector only when
 * the value differs from the one last seen.
 */
#include "race/effects/shadow_controller.hpp"

#include "engine/render/blob_shadow.hpp"
#include "race/player_settings.hpp"

namespace vantorel {

void ShadowController::start() {
    quality = PlayerSettings::quality();
    if (shadowProjector) shadowProjector->setEnabled(quality > 0);
}

void ShadowController::fixedUpdate() {
    const int now = PlayerSettings::quality();
    if (now == quality) return;
    quality = now;
    if (shadowProjector) shadowProjector->setEnabled(quality > 0);
}

} // namespace vantorel
