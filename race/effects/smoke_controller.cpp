/*
 * Gathers the particle systems below this object once, then stops each and switches its object
 * off.
 */
#include "race/effects/smoke_controller.hpp"

#include "engine/render/particle_system.hpp"

namespace vantorel {

void SmokeController::start() {
    smoke = getComponentsInChildren<engine::ParticleSystem>(true);
    for (engine::ParticleSystem* ps : smoke) {
        ps->stop(false);
        ps->gameObject().setActive(false);
    }
}

} // namespace vantorel
