/*
 * Drives one race car: it builds the wheels and stats at start, reads the driver's input each
 * frame, and moves the body in each physics step. The controller writes throttle, steer and nitro
 * state into its handlingInfo; UpdateSteer copies throttle and steer, and physicsStep turns them
 * into forces and yaw. Top speeds are in km/h while velocities are in m/s, hence the factor 3.6. A
 * change of currentTopSpeed must be followed by SetupGearsSpeed, because thrust is read from the
 * table it fills. The hooks do nothing until start has finished.
 */
#include "race/car/car_data.hpp"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/all_car_description.hpp"
#include "data/base_power_up.hpp"
#include "data/car_profile.hpp"
#include "data/enemy_speed_description.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/text_mesh.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/camera/auto_cam.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/alike_wheels.hpp"
#include "race/car/car_info.hpp"
#include "race/game.hpp"
#include "race/effects/light_blast_controller.hpp"
#include "race/track/map.hpp"
#include "race/track/path.hpp"
#include "race/effects/nitro_controller.hpp"
#include "race/drivers/player_avatar_controller.hpp"
#include "race/drivers/player_car_controller.hpp"
#include "race/race_hud.hpp"
#include "race/effects/smoke_controller.hpp"
#include "race/sound_manager.hpp"
#include "race/effects/trail_controller.hpp"

namespace vantorel {
namespace {

// Rows are picked by position with the car value from GameData::getCarName, so their order must
// follow those values. A swapped row compiles but gives a car another car's stats.
constexpr TuningKitStats TUNING_KIT[GameData::CAR_COUNT] = {
    {280.0f, 1.05f, 0.90f, 9.0f},  // ASTON_MARTIN_DB9
    {305.0f, 1.2f, 0.95f, 10.0f},  // AUDI_R8
    {290.0f, 1.1f, 0.92f, 9.0f},   // BMW_i8
    {420.0f, 1.4f, 0.75f, 15.0f},  // BUGATTI_VEYRON
    {333.0f, 1.2f, 0.97f, 11.0f},  // FERRARI_458_ITALIA
    {365.0f, 1.7f, 1.0f, 14.0f},   // FERRARI_FXX
    {360.0f, 1.4f, 0.94f, 13.0f},  // LAMBORGHINI_LP560
    {350.0f, 1.2f, 0.90f, 13.0f},  // LAMBORGHINI_SESTO_ELEMENTO
    {385.0f, 1.6f, 0.80f, 15.0f},  // LAMBORGHINI_VENENO
    {327.0f, 1.2f, 0.91f, 11.0f},  // MARUSSIA_B2
    {327.0f, 1.15f, 0.91f, 10.0f}, // MASERATI_GRAN_TURISMO
    {335.0f, 1.3f, 0.93f, 12.0f},  // MERCEDES_BENZ_SLS
    {400.0f, 1.7f, 1.0f, 15.0f},   // PAGANI_ZONDA
    {350.0f, 1.4f, 0.97f, 13.0f},  // POLICE
    {340.0f, 1.3f, 0.95f, 12.0f},  // PORSCHE_911
};

// Both steer bounds are compared strictly, so a steer of exactly 0.2 is not yet hard for the
// player's car. HARD_STEER gates drifting as well as lights and smoke; ENEMY_STEER gates lights
// and smoke alone.
constexpr float HARD_STEER = 0.2f;
constexpr float ENEMY_STEER = 0.1f;
constexpr float FINISH_TOP_SPEED = 250.0f;
// A car set airborne while its wheels still touch the ramp lands on a wheel hit only after it
// has been clear of the ground once, or after this long.
constexpr float MIN_AIR_TIME = 0.5f;

float signOf(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

} // namespace

CarData::CarData() = default;
CarData::~CarData() = default;

const TuningKitStats& CarData::tuningKitStats(int carName) {
    return TUNING_KIT[carName >= 0 && carName < GameData::CAR_COUNT ? carName : 0];
}

// The test is by id, not by the kind of controller, so it stays true after changeController has
// put a computer driver in the player's car. The player's camera, sound and trail code therefore
// keeps running through the finish.
bool CarData::isMainPlayer() const {
    return id == BaseCarManager::mainPlayerID;
}

// PRE_GAME_OVER counts as running, so cars still steer and move then. The rules for drift, being
// stuck and wrong way are held back in update, which asks for RUNNING itself.
bool CarData::isRunning() const {
    return Game::gameState == Game::GAME_STATE::RUNNING || Game::gameState == Game::GAME_STATE::PRE_GAME_OVER;
}

// ---- set-up -------------------------------------------------------------------------------

void CarData::start() {
    // The order below matters: the init call sets the top speed, the two tables get their size,
    // and only then can SetupGearsSpeed fill them. It returns early on empty tables, which would
    // leave the car without thrust.
    cachedRigidbody();
    if (isMainPlayer()) {
        carController = std::make_unique<PlayerCarController>(this);
        initPlayerCarData();
    } else {
        carController = std::make_unique<AICarController>(this);
        initAICarData();
    }
    setupWheels();
    engineForceValues.assign(static_cast<std::size_t>(numberOfGears), 0.0f);
    gearSpeeds.assign(static_cast<std::size_t>(numberOfGears), 0.0f);
    SetupGearsSpeed();
    if (rigidbody) rigidbody->setCenterOfMass(centerOfMass);
    // Drawn once per car, so a car keeps the same forward push for every jump of the race. The
    // vector is in car space: y lifts and z pushes ahead.
    flyForce = glm::vec3(0.0f, 40000.0f, static_cast<float>(engine::Random::range(50000, 200000)));
    if (playerAvatarController && playerAvatarController->playerName)
        playerAvatarController->playerName->setText(isMainPlayer() ? std::string() : gameObject().name());
    // Set last, because the frame, physics and contact hooks test it and must not meet a car with
    // half its wheels or tables.
    setUp_ = true;
}

// Loads the player's stats from the tuning kit row or from the upgrade levels in the profile. With
// no profile, or a selection out of range, the first car is used; without a profile the levels
// come from a default CarProfile.
void CarData::initPlayerCarData() {
    const UserProfile* profile = ProfileManager::userProfile.get();
    int selected = profile ? profile->SelectedCar() : 0;
    if (selected < 0 || selected >= AllCarDescription::NUMBER_CAR) selected = 0;
    const int car = GameData::getCarName(selected);
    float nitroSeconds = 10.0f;
    if (GameData::IsTuningKit()) {
        const TuningKitStats& s = tuningKitStats(car);
        initialTopSpeed = s.topSpeed;
        initialAccelerationFactor = s.accelerationFactor;
        handlingFactor = s.handlingFactor;
        nitroSeconds = s.nitroSeconds;
    } else {
        CarProfile record;
        if (profile) record = profile->carProfile[static_cast<std::size_t>(selected)];
        initialTopSpeed = AllCarDescription::getCarSpeed(car, record.Speed());
        initialAccelerationFactor = AllCarDescription::getCarAcceleration(car, record.Acceleration());
        handlingFactor = AllCarDescription::getCarHandling(car, record.Handling());
        nitroSeconds = AllCarDescription::getCarNitro(car, record.Nitro());
    }
    currentTopSpeed = initialTopSpeed;
    currentAccelerationFactor = 0.0f;
    nitroMultiplier = 1.2f;
    // A table without nitro seconds would burn the bar at an infinite rate.
    nitroRate = nitroSeconds > 0.0f ? 100.0f / nitroSeconds : 100.0f;
    // Follows the stock top speed, so a nitro boost does not move it: a car of 300 km/h gets 100.
    brokenGlassForce = initialTopSpeed / 3.0f;
    // On auto-steer the car turns as a computer car does: with the player's bound of 1.5 rad/s per
    // unit of steer, waypoint steering cannot follow a bend at speed and meets every barrier.
    turnSpeedDegree = GameData::IsAutoSteer() ? DRIVER_TURN_SPEED_DEGREE : 15;
    // With 9 nitro seconds the burn rate is 100 / 9, about 11.1 a second, so a start bar of 30
    // lasts about 2.7 s and a full one 9 s.
    nitroBar = GameData::IsNitroFull() ? 100.0f : 30.0f;
}

// Sets stats for a computer driver, including the one that takes over the player's car. It does
// not refill the gear table, so a caller has to run SetupGearsSpeed afterwards, as start and
// changeController do.
void CarData::initAICarData() {
    float topSpeed = 0.0f;
    if (isPolice) {
        BaseCarManager* manager = carManager();
        BaseCarController* player = manager ? manager->MainPlayer() : nullptr;
        const CarData* playerCar = player ? player->carData : nullptr;
        // Police speed follows the player's initialTopSpeed as it stands at this call, without
        // nitro: a player's car of 300 km/h gives 360. The player's stats must be loaded by then
        // for the ratio to hold.
        topSpeed = (playerCar ? playerCar->initialTopSpeed : AllCarDescription::getCarSpeed(-1, 0)) * 1.2f;
        initialAccelerationFactor = 2.0f;
    } else {
        // The opponents' table has no row for the player's car; at the finish hand-over it is
        // capped at the finish speed instead.
        topSpeed = isMainPlayer() ? FINISH_TOP_SPEED : EnemySpeedDescription::getEnemySpeed(id);
        // The random factor gives opponents different acceleration from one race to the next, even
        // where their top speeds are equal.
        initialAccelerationFactor = engine::Random::range(0.5f, 2.0f);
    }
    currentTopSpeed = initialTopSpeed = topSpeed;
    currentAccelerationFactor = 0.0f;
    handlingFactor = 1.0f;
    turnSpeedDegree = DRIVER_TURN_SPEED_DEGREE;
}

// Front wheels are added before rear ones, and makeSkidMarks counts on that by reading entries 2
// and 3 as the rear pair. A null transform is skipped and moves later wheels down one place, so
// the indices hold only with both front wheels present.
void CarData::setupWheels() {
    wfc = engine::WheelFrictionCurve{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
    wheels.clear();
    wheels.reserve(frontWheels.size() + rearWheels.size());
    for (engine::Transform* t : frontWheels)
        if (t) wheels.push_back(Wheel{setupWheel(*t, true), false, true});
    for (engine::Transform* t : rearWheels)
        if (t) wheels.push_back(Wheel{setupWheel(*t, false), true, false});
}

// Creates a separate physics wheel at the place of the visible one and hangs it on the car, so
// spinning or steering the visible wheel does not turn the collider. Front and rear differ in
// spring strength and in the steer column.
engine::WheelCollider* CarData::setupWheel(engine::Transform& t, bool front) {
    engine::Transform& car = transform();
    engine::GameObject* go = engine::GameObject::create(t.gameObject().name() + " Collider");
    go->setLayer(gameObject().layer()); // the ray mask of the wheel comes from its object
    go->transform().setPosition(t.position());
    go->transform().setParent(&car, true);
    go->transform().setRotation(t.rotation());
    auto* wc = go->addComponent<engine::WheelCollider>();
    wc->setSuspensionDistance(suspensionRange);
    // The spring is read, changed and written back, so any setting of it not named here keeps its
    // value.
    engine::JointSpring spring = wc->suspensionSpring();
    spring.spring = front ? suspensionSpringFront : suspensionSpringRear;
    spring.damper = suspensionDamper;
    wc->setSuspensionSpring(spring);
    wc->setMass(WHEEL_MASS);
    wc->setForwardFriction(wfc);
    wc->setSidewaysFriction(wfc);
    wc->setRadius(wheelRadius);
    // A front wheel is put under a column that copies its mounting rotation. UpdateSteer and the
    // wheel roll write the wheel's local rotation, which is then measured from the column; without
    // it, setting yaw to zero would lose the way the wheel was mounted.
    if (front) {
        engine::GameObject* column = engine::GameObject::create(t.gameObject().name() + " Steer Column");
        column->setLayer(gameObject().layer());
        column->transform().setPosition(t.position());
        column->transform().setRotation(t.rotation());
        column->transform().setParent(&car, true);
        t.setParent(&column->transform(), true);
    }
    return wc;
}

// Each gear adds a quarter of what is left to the top speed. For 280 km/h the gears are 70, 122.5,
// 161.9, 191.4 and 213.6, and the first force is 280 / 213.6 * 70 * 70, about 6425. applyThrust
// uses that first force alone, and since it grows with the square of the top speed, any speed
// change also alters acceleration.
void CarData::SetupGearsSpeed() {
    if (gearSpeeds.empty() || engineForceValues.size() != gearSpeeds.size()) return;
    const float top = currentTopSpeed;
    float remainder = top;
    for (std::size_t i = 0; i < gearSpeeds.size(); ++i) {
        const float step = remainder / 4.0f;
        gearSpeeds[i] = i == 0 ? step : step + gearSpeeds[i - 1];
        remainder -= step;
    }
    const float last = gearSpeeds.back();
    const float f = last != 0.0f ? top / last : 0.0f;
    for (std::size_t i = 0; i < gearSpeeds.size(); ++i) engineForceValues[i] = f * gearSpeeds[i] * gearSpeeds[i];
}

// ---- commands -----------------------------------------------------------------------------

void CarData::useNitro(bool value) {
    BaseCarManager* manager = carManager();
    const bool caught = manager && manager->isPoliceCaught;
    SoundManager* s = sound();
    AutoCam* cam = autoCam();
    if (value) {
        // Nitro needs more than 10 in the bar to start, though once lit it burns down to zero.
        // This stops it from flickering on and off near an empty bar. A refused call changes
        // nothing.
        if (!(nitroBar > 10.0f) || !canDrive || caught) return;
        GameData::isUseNitro = true;
        if (carController) carController->handlingInfo.isNitroUsing = true;
        // The base is initialTopSpeed, so repeated calls do not compound the boost. A car of 280
        // km/h goes to 336, and its thrust rises by 1.2 * 1.2 = 1.44 through the gear table.
        currentTopSpeed = initialTopSpeed * nitroMultiplier;
        SetupGearsSpeed();
        IsDrift(false);
        if (nitro) nitro->activateNitro();
        if (s) s->playEngineNitro();
        if (cam) cam->activateShakeEffect(AutoCam::SHAKE_STATE::NITRO_SHAKE);
        return;
    }
    // Release is not guarded by bar, ground contact or police hold, so a burn can be ended in any
    // state. It returns to initialTopSpeed and so also drops a limit set by changeAISpeed.
    if (carController) carController->handlingInfo.isNitroUsing = false;
    currentTopSpeed = initialTopSpeed;
    SetupGearsSpeed();
    if (nitro) nitro->deactivateNitro();
    if (s) s->playEngine();
    if (cam) cam->activateShakeEffect(AutoCam::SHAKE_STATE::NO_SHAKE);
}

// Safe to call on every frame of a held brake: the acceleration ramp stays at zero and lastBrake
// moves along, so the drift window in UpdateCarData counts from the last braked frame. Braking is
// refused in the air or under a police hold, while release is accepted in any state.
void CarData::useBrake(bool value) {
    TrailController* t = trail();
    if (value) {
        BaseCarManager* manager = carManager();
        if (!canDrive || (manager && manager->isPoliceCaught)) return;
        if (isMainPlayer()) {
            setSmoke(true);
            if (t) t->activateTrail();
        }
        setBackLights(true, true);
        // A brake held over many frames starts its sound once.
        if (!braking_)
            if (SoundManager* s = sound()) s->playBrake();
        braking_ = true;
        CurrentAccelerationFactor(0.0f);
        lastBrake = now();
        return;
    }
    braking_ = false;
    CurrentAccelerationFactor(0.0f);
    setSmoke(false);
    if (t && isMainPlayer()) t->deactivateTrail();
    setBackLights(false, false);
}

void CarData::changeController() {
    resetStuck();
    int waypoint = 0;
    if (BaseCarManager* manager = carManager())
        if (id >= 0 && id < static_cast<int>(manager->carInfo.size()) && manager->carInfo[static_cast<std::size_t>(id)])
            waypoint = manager->carInfo[static_cast<std::size_t>(id)]->mainPathWaypoint();
    Game* g = game();
    const Path* main = g && g->map && !g->map->path.empty() ? g->map->path[0] : nullptr;
    // The stored waypoint may not fit the main path, or there may be no path at all; the new
    // driver then starts from waypoint 0.
    if (!main || !main->isValidWaypointIndex(waypoint)) waypoint = 0;
    auto driver = std::make_unique<AICarController>(this);
    driver->setNextWaypoint(waypoint);
    // The previous controller is destroyed by this assignment, so pointers to it or to its
    // handlingInfo must not be used afterwards.
    carController = std::move(driver);
    initAICarData();
    // Both speeds are set, so a later resetAISpeed or nitro release returns to the finish speed
    // and not to the speed the player had.
    currentTopSpeed = initialTopSpeed = FINISH_TOP_SPEED;
    SetupGearsSpeed();
}

void CarData::resetAISpeed() {
    currentTopSpeed = initialTopSpeed;
    isNeedSlower = false;
    SetupGearsSpeed();
}

// Leaves initialTopSpeed alone, which is what lets resetAISpeed undo the change. With isToSlow
// set, applyThrust also halves the push of a computer car.
void CarData::changeAISpeed(float newSpeed, bool isToSlow) {
    currentTopSpeed = newSpeed;
    isNeedSlower = isToSlow;
    SetupGearsSpeed();
}

void CarData::UpdateEngineSoundPitch(engine::AudioSource* engineSound) const {
    // The pitch runs from 0.8 at rest through 1.3 at 35 m/s to 1.8 at 70 m/s, and stays there
    // above that.
    if (engineSound) engineSound->setPitch(std::clamp(velocityMagnitude, 0.0f, 70.0f) / 70.0f + 0.8f);
}

void CarData::onFlyStateChange(bool flyState) {
    if (flyState) airClear_ = false; // a new air time has not left the ground yet
    // The chase camera follows the player's car alone.
    if (!isMainPlayer()) return;
    if (AutoCam* cam = autoCam()) cam->followVelocity = flyState;
}

// ---- frame ----------------------------------------------------------------------------------

void CarData::update() {
    if (!setUp_ || !isRunning()) return;
    const float dt = engine::Time::deltaTime();
    const bool running = Game::gameState == Game::GAME_STATE::RUNNING;
    const bool player = isMainPlayer();
    if (player) nitroStep(dt);
    // In a single-player race this machine steers and checks every car. Otherwise it does so for
    // the player's own car alone, and other cars only have their wheels rolled below.
    if (GameData::isSinglePlayer) {
        UpdateSteer();
        if (player) {
            GameData::maxVelocityLimit = std::max(GameData::maxVelocityLimit, velocityMagnitude);
            if (running) UpdateCarData(dt);
        } else if (running) {
            updateEnemyCarData(dt);
        }
    } else if (player) {
        UpdateSteer();
        if (running) UpdateCarData(dt);
    }
    // One turn for every wheel, applied as Transform::rotate applies it.
    const glm::quat spin = engine::Quat::angleAxis(velocityMagnitude * 100.0f * dt, glm::vec3(1, 0, 0));
    const auto roll = [&spin](engine::Transform& w) { w.setLocalRotation(w.localRotation() * spin); };
    AlikeWheels alike;
    for (std::size_t i = 0; i < frontWheels.size(); ++i) {
        if (frontWheels[i]) alike.turn(*frontWheels[i], roll);
        if (i < rearWheels.size() && rearWheels[i]) alike.turn(*rearWheels[i], roll);
    }
}

// The bar refills by 1 a second, or 2 with double nitro, while nitro is off. During a burn drift
// is cancelled each frame, and the frame that finds the bar empty ends the burn through the
// controller.
void CarData::nitroStep(float dt) {
    if (!carController) return;
    if (!carController->handlingInfo.isNitroUsing) {
        NitroBar(nitroBar + dt * (GameData::IsDoubleNitro() ? 2.0f : 1.0f));
    } else if (nitroBar > 0.0f) {
        IsDrift(false);
        NitroBar(nitroBar - dt * nitroRate);
    } else {
        carController->useNitro(false);
    }
}

void CarData::UpdateSteer() {
    if (!carController) return;
    carController->getHandlingInput();
    throttle = carController->handlingInfo.throttle;
    steer = carController->handlingInfo.steer;
    // A computer driver's nudges add up without bound; past 3 the arc radius is infinite.
    steer = std::clamp(steer, -1.0f, 1.0f);
    const auto turn = [this](engine::Transform& w) {
        // The wheel's own yaw is replaced: only its spin (x) and roll (z) are read.
        const glm::vec2 e = engine::Quat::toEulerXZ(w.localRotation());
        // The second part of e is the roll about z, not the yaw. A steer of 0.5 with a turn
        // setting of 70 gives a yaw of 35 degrees less that roll.
        if (steer == 0.0f) w.setLocalEulerAngles({e.x, 0.0f, e.y});
        else w.setLocalEulerAngles({e.x, steer * static_cast<float>(turnSpeedDegree) - e.y, e.y});
    };
    AlikeWheels alike;
    for (std::size_t i = 0; i < frontWheels.size() && i < 2; ++i)
        if (frontWheels[i]) alike.turn(*frontWheels[i], turn);
}

void CarData::updateStuck(float dt) {
    // A car on its side or roof cannot drive on, however fast it slides.
    const bool tipped = glm::dot(transform().up(), glm::vec3(0.0f, 1.0f, 0.0f)) < 0.5f;
    // The tilt limit is 60 degrees from upright, as its cosine is 0.5. Time drains five times as
    // fast as it builds, so 2 s of standing still need 0.4 s of driving to clear, and a brief
    // twitch does not reset the count.
    if (velocityMagnitude < 5.0f || tipped) stuckTime += dt;
    else if (stuckTime > 0.0f) stuckTime -= 5.0f * dt;
    else stuckTime = 0.0f;
}

// Catches what updateStuck misses: a car that moves faster than 5 m/s but gets nowhere, such as
// one going in circles. Without a manager or an entry for this id the car counts as not stalled.
bool CarData::isStalled() const {
    const BaseCarManager* manager = carManager();
    if (!manager || id < 0 || id >= static_cast<int>(manager->carInfo.size())) return false;
    const CarInfo* info = manager->carInfo[static_cast<std::size_t>(id)].get();
    return info && info->secondsWithoutProgress > STALL_SECONDS;
}

void CarData::UpdateCarData(float dt) {
    BaseCarManager* manager = carManager();
    const bool caught = manager && manager->isPoliceCaught;
    const bool tilt = BaseCarController::controllerTilt();
    const float t = now();
    const float boost = GameData::IsDoubleNitro() ? 2.0f : 1.0f;
    // 1.
    if (!caught && rigidbody) rigidbody->setConstraints(engine::RigidbodyConstraints::None);
    // 2.
    const bool burning = carController && carController->handlingInfo.isNitroUsing;
    if (burning) nitroUsingDuration += dt;
    if (AutoCam* cam = autoCam()) {
        const float target = burning ? 100.0f : 75.0f;
        // Moves the view a share dt of the remaining gap each frame, so it eases in and out. From
        // 75 towards 100 with a frame of 0.02 s the first step is 0.5. The clamp keeps a long
        // frame from overshooting.
        cam->setFieldOfView(glm::mix(cam->fieldOfView(), target, std::clamp(dt, 0.0f, 1.0f)));
    }
    // 3.
    const bool hard = steer > HARD_STEER || steer < -HARD_STEER;
    if (hard) lastSteer = t;
    // 4.
    if (isDrift) {
        // Hard steering refills the timer, so a drift runs on for about half a second after the
        // steer is eased. Steer is zeroed at the end so that physics steps before the next input
        // do not turn the car further.
        if (driftRemainTime > 0.0f) {
            if (hard) driftRemainTime = 0.5f;
            else driftRemainTime -= dt;
        }
        if (driftRemainTime <= 0.0f) {
            IsDrift(false);
            steer = 0.0f;
        }
    } else {
        const bool braking = carController && carController->isBrakeUsing();
        const float brakeWindow = tilt ? 0.5f : 1.5f;
        // A drift needs hard steering within the last second together with a brake held or
        // recently used. With a brake last held 1.2 s ago it still starts under normal control,
        // but not under tilt, where the window is 0.5 s.
        if (t - lastSteer < 1.0f && (braking || t - lastBrake < brakeWindow)) IsDrift(true);
    }
    // 5. The police hold keeps the player in place; that is not being stuck.
    if (!caught) {
        updateStuck(dt);
        if ((stuckTime > 3.0f || isStalled()) && manager) manager->respawnPlayerCar();
    }
    // 6.
    if (wrongWayLongerThan(2.0f)) manager->respawnPlayerCar();
    // 7.-9.
    if (velocityMagnitude > 30.0f) WantedBar(wantedBar + dt);
    // These gains come on top of the refill in nitroStep: half a second in the air adds 10, and
    // half a second of drift adds 2.5, both doubled with double nitro.
    if (isFly) NitroBar(nitroBar + dt * 20.0f * boost);
    if (isDrift) NitroBar(nitroBar + dt * 5.0f * boost);
    // 10.
    for (const auto* slot : {&GameData::firstPowerUp, &GameData::secondPowerUp, &GameData::thirdPowerUp})
        if (*slot) (*slot)->update(*this, dt);
}

void CarData::updateEnemyCarData(float dt) {
    BaseCarManager* manager = carManager();
    if (isPolice) {
        // Pinned against the player within catch range is the catch coming, not being stuck:
        // moved away, it could never stay near long enough to fill the caught bar.
        const engine::GameObject* player = manager ? manager->getPlayer() : nullptr;
        const glm::vec3 gap = player ? player->transform().position() - transform().position() : glm::vec3(0.0f);
        // CHASE_DISTANCE is compared with the squared gap, which saves a root. Within it the stuck
        // timer is frozen, not cleared, so counting goes on from the same value once the player
        // gets away.
        if (!player || glm::dot(gap, gap) >= BaseCarManager::CHASE_DISTANCE) updateStuck(dt);
        if (stuckTime > 1.0f && manager) manager->respawnPoliceCar();
        return;
    }
    updateStuck(dt);
    if ((stuckTime > 3.0f || isStalled()) && manager) manager->respawnEnemyCar(id);
    if (wrongWayLongerThan(1.0f)) manager->respawnEnemyCar(id);
}

// The first wrong-way frame only stores the time, and a single good frame starts the wait afresh.
// Once past the limit it returns true on each call until the manager's verdict changes. True
// implies that a manager exists, which is why the callers use theirs without a test.
bool CarData::wrongWayLongerThan(float limit) {
    BaseCarManager* manager = carManager();
    const bool w = manager && manager->isWrongWay(id);
    if (!isWrongWay && w) {
        isWrongWay = true;
        lastWrongWay = now();
    } else if (isWrongWay && !w) {
        isWrongWay = false;
    } else if (isWrongWay && w && now() - lastWrongWay > limit) {
        return true;
    }
    return false;
}

// ---- end of frame -----------------------------------------------------------------------------

void CarData::lateUpdate() {
    if (!setUp_ || !isRunning()) return;
    if (isMainPlayer()) UpdateEffect();
    else if (GameData::isSinglePlayer) UpdateEnemyEffect();
}

// Draws a mark only when both rear wheels touch the ground, so a car on two wheels leaves none.
void CarData::makeSkidMarks() {
    TrailController* t = trail();
    if (!t || wheels.size() < 4 || !rigidbody) return;
    engine::WheelHit left, right;
    if (!wheels[2].wheelCollider || !wheels[3].wheelCollider) return;
    if (!wheels[2].wheelCollider->getGroundHit(left) || !wheels[3].wheelCollider->getGroundHit(right)) return;
    // The marks are moved along the velocity by the distance covered in 0.05 s: at 40 m/s that is
    // 2 m.
    const glm::vec3 slide = rigidbody->velocity() / 20.0f + TRAIL_OFFSET;
    t->makeTrail(left.point + slide, right.point + slide);
}

void CarData::UpdateEffect() {
    if (!carController) return;
    const HandlingInfo& h = carController->handlingInfo;
    // With a throttle of exactly zero neither branch runs, so lights and smoke keep their last
    // state. Skid marks need forward motion, so driving backwards on negative throttle leaves
    // none.
    if (h.throttle < 0.0f) {
        if (relativeVelocity.z > 0.0f) makeSkidMarks();
    } else if (h.throttle > 0.0f) {
        if (steer < -HARD_STEER || steer > HARD_STEER) {
            setBackLights(steer < 0.0f, steer > 0.0f);
            setSmoke(!isFly && canDrive);
        } else {
            setBackLights(false, false);
            setSmoke(false);
        }
    }
    if (h.isNitroUsing && nitro) {
        AutoCam* cam = autoCam();
        engine::Camera* camera = cam ? cam->mainCamera.get() : nullptr;
        // The car's own chase camera is preferred, and the main camera stands in when there is
        // none. The HUD takes the flare places in screen coordinates, so they must be worked out
        // again each frame.
        if (!camera) camera = engine::Camera::main();
        if (camera) {
            const glm::vec3 l = camera->worldToScreenPoint(nitro->getLeftNitro());
            const glm::vec3 r = camera->worldToScreenPoint(nitro->getRightNitro());
            if (RaceHud* hudPtr = hud()) hudPtr->setNitroFlareEffect(l.x, l.y, r.x, r.y);
        }
    }
}

void CarData::UpdateEnemyEffect() {
    if (steer < -ENEMY_STEER || steer > ENEMY_STEER) {
        setBackLights(steer < 0.0f, steer > 0.0f);
        setSmoke(!isFly && canDrive);
    } else {
        setBackLights(false, false);
        setSmoke(false);
    }
}

// ---- physics -----------------------------------------------------------------------------------

void CarData::fixedUpdate() {
    if (!setUp_ || !isRunning()) return;
    physicsStep(engine::Time::fixedDeltaTime());
}

void CarData::physicsStep(float dt) {
    if (!rigidbody) return;
    engine::Transform& t = transform();
    // 1.
    const glm::vec3 worldVelocity = rigidbody->velocity();
    relativeVelocity = t.inverseTransformDirection(worldVelocity);
    velocityMagnitude = glm::length(worldVelocity);
    // 2. A wheel on drivable ground also ends an air time: wheels are rays, so a clean landing
    // touches nothing with the body.
    canDrive = false;
    // One wheel on drivable ground is enough. The flag is rebuilt in every step, so thrust stops
    // in the step in which the last wheel leaves the road.
    for (const Wheel& w : wheels) {
        engine::WheelHit hit;
        if (w.wheelCollider && w.wheelCollider->getGroundHit(hit) && hit.collider &&
            isDrivableLayer(hit.collider->gameObject().layer())) {
            canDrive = true;
            break;
        }
    }
    if (isFly) {
        if (!canDrive) airClear_ = true;
        else if (airClear_ || FlyTime() >= MIN_AIR_TIME) land();
    }
    // 3.
    applyDrag(dt);
    // 4.
    if (isFly) {
        IsDrift(false);
        rigidbody->addRelativeForce(flyForce);
    } else {
        // The list below has four entries at most, so the array cannot overflow. Missing wheels
        // are left out, and the pressure then acts on the remaining ones.
        glm::vec3 pressed[4];
        std::size_t count = 0;
        for (engine::Transform* w : {frontWheels.size() > 0 ? frontWheels[0] : nullptr, frontWheels.size() > 1 ? frontWheels[1] : nullptr,
                                     rearWheels.size() > 0 ? rearWheels[0] : nullptr, rearWheels.size() > 1 ? rearWheels[1] : nullptr})
            if (w) pressed[count++] = w->position();
        rigidbody->addForceAtPositions(DOWN_PRESSURE, std::span<const glm::vec3>(pressed, count));
    }
    // 5.
    if (canDrive) applyThrust(dt);
    // 6.
    const glm::vec3 v = rigidbody->velocity();
    const float speed = glm::length(v);
    // Scales the whole velocity, so its direction is kept. A top speed of 280 km/h caps it at
    // about 77.8 m/s, and when nitro ends a faster car is cut to its stock limit in the next step.
    if (speed * 3.6f > currentTopSpeed && speed > 0.0f) rigidbody->setVelocity(v / speed * (currentTopSpeed / 3.6f));
    // 7.
    const bool braking = carController && carController->isBrakeUsing();
    // Acceleration builds up with time instead of following the throttle. It must pause while
    // braking, or the zero set by useBrake would start to climb again under a held brake.
    if (!braking) CurrentAccelerationFactor(currentAccelerationFactor + dt * accelerationMultiplier * 0.5f);
    // 8.
    arcTurn(dt);
    // 9.-10.
    TrailController* trailPtr = isMainPlayer() ? trail() : nullptr;
    if (isDrift) {
        driftYaw(dt);
        if (trailPtr) {
            trailPtr->activateTrail();
            makeSkidMarks();
        }
    } else if (trailPtr && !braking) {
        // While braking the trail is left on, since useBrake switched it on and switches it off at
        // release.
        trailPtr->deactivateTrail();
    }
}

// Drag grows with the square of speed on each car axis, and v * |v| keeps its sign. For a top
// speed of 280, 6 m/s sideways and 40 m/s in all, x is -72 * 280 / 40 = -504. Braking uses 140
// instead of 280 and gives -252, so the tail slides more easily. Braking straight ahead also
// doubles the drag along z.
void CarData::applyDrag(float dt) {
    const glm::vec3 v = relativeVelocity;
    const float len = glm::length(v);
    glm::vec3 d(-v.x * std::abs(v.x), -v.y * std::abs(v.y), -v.z * std::abs(v.z));
    d *= dragMultiplier;
    const bool braking = carController && carController->isBrakeUsing();
    if (braking) {
        if (len > 0.0f) d.x = d.x / (len / (currentTopSpeed / (2.0f * handbrakeXDragFactor + 1.0f)));
        const glm::vec3 world = rigidbody->velocity();
        const float wl = glm::length(world);
        const float along = wl > 0.0f ? std::abs(glm::dot(world / wl, transform().forward())) : 0.0f;
        d.z = d.z * (1.0f + along);
        // Added as it is, without turning it into car space.
        d += world * std::clamp(currentTopSpeed != 0.0f ? velocityMagnitude / currentTopSpeed : 0.0f, 0.0f, 1.0f);
    } else if (len > 0.0f) {
        d.x = d.x * currentTopSpeed / len;
    }
    // Also keeps a car at rest from dividing by its zero speed.
    if (std::abs(v.x) < 5.0f) d.x = -v.x * dragMultiplier.x;
    // Multiplying by mass makes the slowing the same for light and heavy cars. The drag was worked
    // out in car space and is turned into world space here.
    rigidbody->addForce(transform().transformDirection(d) * rigidbody->mass() * dt);
}

// The push is along the car's nose. Negative throttle gives the player reverse thrust without the
// acceleration ramp, while positive throttle values are not scaled in. Drifting, or steering past
// half under tilt, multiplies by handlingFactor, so 0.75 leaves three quarters of the push.
void CarData::applyThrust(float dt) {
    const glm::vec3 base = transform().forward() * dt * (engineForceValues.empty() ? 0.0f : engineForceValues[0]) * rigidbody->mass();
    glm::vec3 force(0.0f);
    if (isMainPlayer()) {
        if (isDrift) force = base * currentAccelerationFactor * handlingFactor;
        else if (throttle < 0.0f) force = base * throttle;
        else if (BaseCarController::controllerTilt() && std::abs(steer) > 0.5f)
            force = base * currentAccelerationFactor * handlingFactor;
        else force = base * currentAccelerationFactor;
    } else {
        force = base * currentAccelerationFactor * (isNeedSlower ? 1.0f : 2.0f);
    }
    rigidbody->addForce(force);
}

// Turns the car around a point beside it. At full steer the radius is 3 / sin 60, about 3.46 m; 20
// m/s would give 5.8 rad/s, which a turn setting of 15 cuts to 1.5, or about 1.7 degrees in a step
// of 0.02 s. Steer enters both pivot and angle, so left mirrors right, and reversing flips the yaw
// through relativeVelocity.z.
void CarData::arcTurn(float dt) {
    engine::Transform& t = transform();
    turnRadius = 3.0f / std::sin(glm::radians(90.0f - 30.0f * steer));
    const float bound = static_cast<float>(turnSpeedDegree) / 10.0f;
    turnSpeed = std::clamp(relativeVelocity.z / turnRadius, -bound, bound);
    const float degrees = turnSpeed * 57.29578f * dt * steer;
    if (degrees != 0.0f) t.rotateAround(t.position() + t.right() * turnRadius * steer, t.up(), degrees);
}

void CarData::driftYaw(float dt) {
    engine::Transform& t = transform();
    rotationDirection = signOf(steer);
    if (steer == 0.0f) {
        const float w = rigidbody->angularVelocity().y;
        rotationDirection = w >= 1.0f ? w : 0.0f;
    }
    if (frontWheels.size() < 2 || !frontWheels[0] || !frontWheels[1]) return;
    // The pivot is the middle of the front axle, so the nose holds its place and the tail swings
    // out. At 40 m/s with a top speed of 280 the rate is 40 * (1 - 40 / 280), about 34 degrees a
    // second.
    const glm::vec3 local = (t.inverseTransformPoint(frontWheels[0]->position()) + t.inverseTransformPoint(frontWheels[1]->position())) * 0.5f;
    const float k = currentTopSpeed != 0.0f ? std::clamp(1.0f - velocityMagnitude / currentTopSpeed, 0.0f, 1.0f) : 0.0f;
    const float degrees = velocityMagnitude * k * rotationDirection * dt;
    if (degrees != 0.0f) t.rotateAround(t.transformPoint(local), t.up(), degrees);
}

// ---- contacts ------------------------------------------------------------------------------------

void CarData::land() {
    airClear_ = false;
    if (!isFly) return;
    IsFly(false);
    if (!isMainPlayer()) return;
    if (SoundManager* s = sound()) s->playLanded();
    if (AutoCam* cam = autoCam()) cam->changePivot({0.0f, 2.0f, 0.0f});
}

// Prefers the object named by the collision and falls back to the collider's own. With neither,
// the layer is 0. The two may differ, so onCollisionEnter looks at both.
int CarData::contactLayer(const engine::Collision& collision) {
    if (collision.gameObject) return collision.gameObject->layer();
    return collision.collider ? collision.collider->gameObject().layer() : 0;
}

void CarData::onTriggerEnter(engine::Collider& other) {
    if (!setUp_ || !isMainPlayer()) return;
    engine::GameObject& go = other.gameObject();
    // A second collider of this car meets the hidden check point and is not counted again.
    if (go.layer() != CHECKPOINT_LAYER || !go.activeInHierarchy()) return;
    if (SoundManager* s = sound()) s->playItem();
    go.setActive(false);
    ++totalCheckPointEarned;
    if (lightBlastController) lightBlastController->activateLightBlast();
}

// The branches exclude one another, and the object's layer is tested first. The hard collider case
// is reached only when that layer is none of the earlier ones, so a hard collider on an obstacle
// object counts as an obstacle.
void CarData::onCollisionEnter(const engine::Collision& collision) {
    if (!setUp_ || !isMainPlayer()) return;
    const int layer = contactLayer(collision);
    const int colliderLayer = collision.collider ? collision.collider->gameObject().layer() : 0;
    if (layer == SCENERY_LAYER || layer == ENEMY_CAR_LAYER || layer == POLICE_CAR_LAYER) {
        IsDrift(false);
        land();
        activateBrokenGlassEffect(velocityMagnitude);
        WantedBar(wantedBar + 3.0f);
    } else if (layer == GROUND_LAYER) {
        land();
    } else if (layer == OBSTACLE_LAYER) {
        IsDrift(false);
        if (SoundManager* s = sound()) s->playObstacleCrash();
    } else if (colliderLayer == HARD_COLLIDER_LAYER) {
        // The factor 3.6 brings the speed to km/h for the comparison: with a top speed of 280 the
        // bound is 196 km/h, or about 54.4 m/s.
        CurrentAccelerationFactor(velocityMagnitude * 3.6f > 0.7f * currentTopSpeed ? -5.0f : 0.0f);
        if (carController) carController->useBrake(false);
        if (SoundManager* s = sound()) s->playCrash();
        if (RaceHud* h = hud()) h->activateBrokenGlassEffect();
        if (AutoCam* cam = autoCam()) cam->activateShakeEffect(AutoCam::SHAKE_STATE::CRASH_SHAKE);
        if (rigidbody) rigidbody->setVelocities(glm::vec3(0.0f), glm::vec3(0.0f));
    }
}

void CarData::onCollisionStay(const engine::Collision& collision) {
    if (!setUp_) return;
    const int colliderLayer = collision.collider ? collision.collider->gameObject().layer() : 0;
    if (isMainPlayer() && colliderLayer != GROUND_LAYER) {
        // Touching anything but ground ends the player's air time at once, without the landing
        // sound or camera move of land.
        IsFly(false);
        if (!collision.contacts.empty()) {
            // The first contact decides the side, by its x in car space. A contact exactly on the
            // centre line shows no sparks.
            const float x = transform().inverseTransformPoint(collision.contacts.front().point).x;
            setSparks(x > 0.0f, x < 0.0f);
        }
    }
    if (isDrivableLayer(colliderLayer)) {
        // Lets a car resting on its body take brake and nitro commands although its wheels touch
        // nothing. It gives no thrust, since physicsStep clears the flag and asks the wheels again
        // first.
        canDrive = true;
        // Computer cars land on drivable ground as the player's car does.
        if (!isMainPlayer() && isFly) land();
    }
}

void CarData::onCollisionExit(const engine::Collision& collision) {
    if (!setUp_ || !isMainPlayer()) return;
    const int colliderLayer = collision.collider ? collision.collider->gameObject().layer() : 0;
    // Leaving one object puts out the sparks on both sides; if another still touches the car, the
    // next onCollisionStay lights them again.
    if (colliderLayer != GROUND_LAYER) setSparks(false, false);
}

} // namespace vantorel
