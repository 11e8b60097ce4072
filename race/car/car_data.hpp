#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/wheel_collider.hpp"
#include "race/car/base_car_data.hpp"
#include "race/car/wheel.hpp"

namespace engine {
class AudioSource;
class Collider;
struct Collision;
}

namespace vantorel {

// One row of the tuning-kit table: the stats of a car with the one-race tuning kit.
struct TuningKitStats {
    float topSpeed;           // km/h
    float accelerationFactor;
    float handlingFactor;
    float nitroSeconds;       // seconds a full bar lasts
};

// The vehicle model of every race car: set-up from the car's stats, the driver's input once per
// frame, and per physics step drag, down-force or air lift, thrust, the speed cap, the
// acceleration ramp, arc turning and the drift yaw; plus the frame rules of the player's and the
// computer cars, the end-of-frame effects and the contact reactions by layer.
class CarData : public BaseCarData {
public:
    static constexpr float WHEEL_MASS = 100.0f;
    // Race seconds without progress along its path after which a car counts as stuck.
    static constexpr float STALL_SECONDS = 6.0f;
    // The turn setting of the computer drivers and of auto-steer; a tenth of it bounds the yaw
    // rate in rad/s, so it also sets the tightest bend a car can follow at a speed.
    static constexpr int DRIVER_TURN_SPEED_DEGREE = 70;

    CarData();
    ~CarData() override;

    // The tuning-kit row of a CAR_NAME; an unknown value takes the first row.
    static const TuningKitStats& tuningKitStats(int carName);

    float VelocityMagnitude() const { return velocityMagnitude; }
    glm::vec3 RelativeVelocity() const { return relativeVelocity; }

    void useNitro(bool value);
    void useBrake(bool value);
    // The finish hand-over: a computer driver takes the player's car on at 250 km/h.
    void changeController();
    void resetAISpeed();
    void changeAISpeed(float newSpeed, bool isToSlow);
    void UpdateEngineSoundPitch(engine::AudioSource* engineSound) const;
    void initPlayerCarData();
    void initAICarData();
    void onFlyStateChange(bool flyState) override;
    void SetupGearsSpeed();

    // Engine hooks.
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onCollisionEnter(const engine::Collision& collision) override;
    void onCollisionStay(const engine::Collision& collision) override;
    void onCollisionExit(const engine::Collision& collision) override;

    // Read-outs for the HUD, effects and tests.
    bool canDriveNow() const { return canDrive; }
    float currentThrottle() const { return throttle; }
    float currentSteer() const { return steer; }
    bool needSlower() const { return isNeedSlower; }
    const std::vector<Wheel>& allWheels() const { return wheels; }
    const std::vector<float>& gearSpeedTable() const { return gearSpeeds; }
    const std::vector<float>& engineForceTable() const { return engineForceValues; }
    glm::vec3 airForce() const { return flyForce; }

    // The frame's parts, public so that a race without the engine loop (and tests) can run them.
    void nitroStep(float frameTime);
    void UpdateSteer();
    void UpdateCarData(float frameTime);
    void updateEnemyCarData(float frameTime);
    void UpdateEffect();
    void UpdateEnemyEffect();
    void physicsStep(float fixedStep);

private:
    friend struct CarDataProbe; // tests read and set the model's working state
    // The player's car is the one whose id is the manager's main player id.
    bool isMainPlayer() const;
    bool isRunning() const;
    void setupWheels();
    engine::WheelCollider* setupWheel(engine::Transform& wheel, bool front);
    void applyDrag(float fixedStep);
    void applyThrust(float fixedStep);
    void arcTurn(float fixedStep);
    void driftYaw(float fixedStep);
    void land();
    void makeSkidMarks();
    void updateStuck(float frameTime);
    // Follows the manager's wrong-way verdict; true once it has held for longer than `limit` s.
    bool wrongWayLongerThan(float limit);
    // Stuck for good: no progress along its path for STALL_SECONDS, wherever the car is.
    bool isStalled() const;
    static int contactLayer(const engine::Collision& collision);

    float suspensionDamper = 0.0f;
    float suspensionSpringFront = 20000.0f;
    float suspensionSpringRear = 10000.0f;
    glm::vec3 dragMultiplier{2.0f, 3.0f, 1.0f};
    std::vector<Wheel> wheels;
    engine::WheelFrictionCurve wfc;
    float throttle = 0.0f;
    float steer = 0.0f;
    std::vector<float> engineForceValues;
    std::vector<float> gearSpeeds;
    int numberOfGears = 5;
    float handbrakeXDragFactor = 0.5f;
    bool canDrive = false;
    glm::vec3 flyForce{0.0f};
    float velocityMagnitude = 0.0f;
    glm::vec3 relativeVelocity{0.0f};
    bool isNeedSlower = false;
    float turnSpeed = 0.0f;
    float turnRadius = 0.0f;
    float rotationDirection = 0.0f;

    bool setUp_ = false;
    bool braking_ = false;  // a brake command was taken and not yet released
    bool airClear_ = false; // airborne and clear of the ground since the air time began
};

} // namespace vantorel
