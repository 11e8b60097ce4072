/*
 * Keeps a race car's gauges, timers and totals, and brings the car to a defined state when it is
 * stuck, caught or eliminated. Flying and drifting are timed by their setters, which act only on a
 * change and add the finished length to a total. HUD, sound, camera and trails are reached through
 * the driver's Game, so without a driver or a race those effects are skipped while the figures
 * still update.
 */
#include "race/car/base_car_data.hpp"

#include <algorithm>

#include "data/game_data.hpp"
#include "engine/physics/force_mode.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/race_hud.hpp"
#include "race/effects/smoke_controller.hpp"
#include "race/sound_manager.hpp"
#include "race/effects/trail_controller.hpp"

namespace vantorel {
namespace {

float gauge(float value) {
    return std::clamp(value, 0.0f, 100.0f);
}

} // namespace

// Defined here because the unique_ptr member needs the full BaseCarController type to delete it,
// and the header only declares that type.
BaseCarData::BaseCarData() = default;
BaseCarData::~BaseCarData() = default;

bool BaseCarData::isDrivableLayer(int layer) {
    return layer == GROUND_LAYER || layer == OBSTACLE_LAYER || layer == PLAYER_CAR_LAYER || layer == ENEMY_CAR_LAYER ||
           layer == POLICE_CAR_LAYER;
}

// With an initial factor of 10, a current 9 takes a written 12; the next write, whatever its
// value, sets 10.
void BaseCarData::CurrentAccelerationFactor(float value) {
    // The current factor is compared, not the new value: once reached, the initial factor holds.
    currentAccelerationFactor = currentAccelerationFactor < initialAccelerationFactor ? value : initialAccelerationFactor;
}

void BaseCarData::NitroBar(float value) { nitroBar = gauge(value); }
void BaseCarData::WantedBar(float value) { wantedBar = gauge(value); }
void BaseCarData::PoliceCaughtBar(float value) { policeCaughtBar = gauge(value); }

void BaseCarData::NitroEarned(float value) {
    ++totalNumberNitroEarned;
    nitroEarned = value;
}

// Meaningful only while the car is in the air; afterwards flyDuration holds the finished length.
float BaseCarData::FlyTime() const { return now() - flyTime; }
float BaseCarData::DriftTime() const { return now() - driftTime; }

void BaseCarData::IsFly(bool value) {
    // A repeated true must not restart the timer, nor a repeated false add the same flight twice.
    if (value == isFly) return;
    if (value) {
        flyTime = now();
        isFly = true;
        onFlyStateChange(true);
        return;
    }
    // Length and total are stored before the HUD and onFlyStateChange are called, so both find
    // finished figures.
    flyDuration = now() - flyTime;
    totalFlyTime += flyDuration;
    isFly = false;
    // The air notice is the player's alone.
    if (id == BaseCarManager::mainPlayerID)
        if (RaceHud* h = hud()) h->setLastFly();
    onFlyStateChange(false);
}

// Works like IsFly, but calls no state-change hook and sets driftRemainTime back to 1 at the end.
void BaseCarData::IsDrift(bool value) {
    if (value == isDrift) return;
    if (value) {
        driftTime = now();
        isDrift = true;
        return;
    }
    driftRemainTime = 1.0f;
    driftDuration = now() - driftTime;
    totalDriftTime += driftDuration;
    isDrift = false;
    if (id == BaseCarManager::mainPlayerID)
        if (RaceHud* h = hud()) h->setLastDrift();
}

// Every call pays nitro, even when the count is the same as before.
void BaseCarData::TotalObstacleCollision(int value) {
    totalObstacleCollision = value;
    lastObstacleCollisionTime = now();
    // Going through the setter caps the reward: 98 + 3 gives 100.
    NitroBar(nitroBar + (GameData::IsDoubleNitro() ? 6.0f : 3.0f));
}

void BaseCarData::resetStuck() {
    isWrongWay = false;
    stuckTime = 0.0f;
    // Written directly, so the broken-off drift adds nothing to the total and shows no notice.
    isDrift = false;
    if (carController) {
        carController->handlingInfo.steer = 0.0f;
        carController->useNitro(false);
        // Releasing the brake sets the throttle to 1, so the car drives on at once.
        carController->useBrake(false);
    }
    if (nitro) nitro->clearAllNitro();
    setSmoke(false);
    if (TrailController* t = trail()) t->clearAllTrail();
    // The setter would hold the initial factor once it has been reached; the direct write restarts
    // the climb from 0.
    currentAccelerationFactor = 0.0f;
    // Also lifts the hold that policeCaught puts on the body.
    if (rigidbody) rigidbody->setConstraints(engine::RigidbodyConstraints::None);
}

// resetStuck can lift the constraints again, but it does not make the object active.
void BaseCarData::freezeAll() {
    if (rigidbody) rigidbody->setConstraints(engine::RigidbodyConstraints::FreezeAll);
    gameObject().setActive(false);
}

// Vertical movement stays free, so a car caught in mid-air can still come down.
void BaseCarData::policeCaught() {
    if (rigidbody)
        rigidbody->setConstraints(engine::RigidbodyConstraints::FreezePositionX | engine::RigidbodyConstraints::FreezePositionZ |
                                  engine::RigidbodyConstraints::FreezeRotation);
    WantedBar(0.0f);
    PoliceCaughtBar(0.0f);
    if (carController) {
        carController->useNitro(false);
        carController->useBrake(false);
    }
    setSparks(false, false);
    setBackLights(false, false);
    setSmoke(false);
    if (TrailController* t = trail()) t->deactivateTrail();
}

void BaseCarData::activateBrokenGlassEffect(float force) {
    // A force equal to the threshold does nothing, and the negated test also turns away a NaN.
    if (GameData::IsProtectedFromCrash() || !(force > brokenGlassForce)) return;
    CurrentAccelerationFactor(0.0f);
    if (SoundManager* s = sound()) s->playCrash();
    if (RaceHud* h = hud()) h->activateBrokenGlassEffect();
    if (AutoCam* c = autoCam()) c->activateShakeEffect(AutoCam::SHAKE_STATE::CRASH_SHAKE);
}

float BaseCarData::now() {
    return Game::sceneTime();
}

// The other scene lookups go through here, so a car without a driver gets null from each of them.
Game* BaseCarData::game() const {
    return carController ? carController->game : nullptr;
}

RaceHud* BaseCarData::hud() const {
    Game* g = game();
    return g ? g->menuRenderer : nullptr;
}

SoundManager* BaseCarData::sound() const {
    Game* g = game();
    return g ? g->soundManager : nullptr;
}

AutoCam* BaseCarData::autoCam() const {
    Game* g = game();
    return g ? g->autoCam : nullptr;
}

TrailController* BaseCarData::trail() const {
    Game* g = game();
    return g ? g->trailController : nullptr;
}

BaseCarManager* BaseCarData::carManager() const {
    Game* g = game();
    return g ? g->carManager.get() : nullptr;
}

// Takes right before left, the reverse of setBackLights, where index 0 is the left light.
void BaseCarData::setSparks(bool right, bool left) {
    if (sparkRight) sparkRight->setActive(right);
    if (sparkLeft) sparkLeft->setActive(left);
}

void BaseCarData::setBackLights(bool left, bool right) {
    if (backLight[0]) backLight[0]->setActive(left);
    if (backLight[1]) backLight[1]->setActive(right);
}

void BaseCarData::setSmoke(bool on) {
    if (!smoke) return;
    if (on) smoke->activateSmoke();
    else smoke->deactivateSmoke();
}

} // namespace vantorel
