/*
 * Sets the playback speed once at start, then replays the single system and the gathered child
 * systems from time zero on request.
 */
#include "race/effects/light_blast_controller.hpp"

#include "engine/render/particle_system.hpp"

namespace vantorel {

void LightBlastController::start() {
    if (lightBlast) {
        lightBlast->stop(false);
        lightBlast->setPlaybackSpeed(kPlaybackSpeed);
    }
    lightBlastSystem = getComponentsInChildren<engine::ParticleSystem>();
    for (engine::ParticleSystem* ps : lightBlastSystem) ps->setPlaybackSpeed(kPlaybackSpeed);
}

void LightBlastController::activateLightBlast() {
    auto restart = [](engine::ParticleSystem* ps) {
        // Stopped, emptied and rewound before playing, so a flash still running starts over.
        ps->stop(false);
        ps->clear(false);
        ps->setTime(0.0f);
        ps->play(false);
    };
    if (lightBlast) restart(lightBlast);
    for (engine::ParticleSystem* ps : lightBlastSystem) restart(ps);
}

} // namespace vantorel
