#include "race/effects/nitro_controller.hpp"

#include "engine/render/particle_system.hpp"

namespace vantorel {

// The flames are gathered at creation so that the vehicle model can switch them before the
// first frame; they go out when the race starts.
void NitroController::awake() { nitro = getComponentsInChildren<engine::ParticleSystem>(true); }

void NitroController::start() { deactivateNitro(); }

void NitroController::activateNitro() {
    for (engine::ParticleSystem* ps : nitro) {
        ps->gameObject().setActive(true);
        ps->play(false);
    }
}

void NitroController::deactivateNitro() {
    for (engine::ParticleSystem* ps : nitro) {
        ps->stop(false);
        ps->gameObject().setActive(false);
    }
}

void NitroController::clearAllNitro() {
    deactivateNitro();
    for (engine::ParticleSystem* ps : nitro) ps->clear(false);
}

glm::vec3 NitroController::getLeftNitro() const {
    return nitro.empty() ? transform().position() : nitro[0]->transform().position();
}

glm::vec3 NitroController::getRightNitro() const {
    return nitro.size() < 2 ? getLeftNitro() : nitro[1]->transform().position();
}

} // namespace vantorel
