/*
 * Turns the trails off with a delay: deactivateTrail only stamps the time, and update disables the
 * renderers once kFadeSeconds have passed. activateTrail in between cancels the countdown.
 */
#include "race/effects/trail_controller.hpp"

#include "engine/core/time.hpp"
#include "engine/render/trail_renderer.hpp"
#include "race/player_settings.hpp"

namespace vantorel {

void TrailController::awake() { trail = getComponentsInChildren<engine::TrailRenderer>(true); }

void TrailController::update() {
    // Deactivated at 20 s, the trails go in the first frame past 30 s.
    if (isDeactivate && engine::Time::timeSinceLevelLoad() - lastDeactivate > kFadeSeconds) clearAllTrail();
}

void TrailController::activateTrail() {
    // Returns before isDeactivate is cleared, so a countdown already running goes on.
    if (PlayerSettings::quality() <= 0) return;
    isDeactivate = false;
    for (engine::TrailRenderer* t : trail) t->setEnabled(true);
}

void TrailController::makeTrail(const glm::vec3& left, const glm::vec3& right) {
    if (!trail.empty()) trail[0]->transform().setPosition(left);
    if (trail.size() > 1) trail[1]->transform().setPosition(right);
}

void TrailController::deactivateTrail() {
    isDeactivate = true;
    lastDeactivate = engine::Time::timeSinceLevelLoad();
}

void TrailController::clearAllTrail() {
    for (engine::TrailRenderer* t : trail) t->setEnabled(false);
}

} // namespace vantorel
