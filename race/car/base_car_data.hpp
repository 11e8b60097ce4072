#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "race/caching_component.hpp"

namespace engine {
class GameObject;
class Transform;
}

namespace vantorel {

class BaseCarController;
class Game;
class AutoCam;
class BaseCarManager;
class RaceHud;
class SoundManager;
class TrailController;
class LightBlastController;
class NitroController;
class SmokeController;
class OrderNumberController;
class PlayerAvatarController;

// The gauges, race totals, timers and template fields of a race car; CarData adds the vehicle
// model. "time" below is seconds since the race scene loaded.
class BaseCarData : public CachingComponent {
public:
    static constexpr glm::vec3 TRAIL_OFFSET{0.0f, 0.1f, 0.0f};
    static constexpr glm::vec3 DOWN_PRESSURE{0.0f, -100000.0f, 0.0f};

    // Physics layers of the scene assets.
    static constexpr int OBSTACLE_LAYER = 8;
    static constexpr int GROUND_LAYER = 9;
    static constexpr int SCENERY_LAYER = 10;
    static constexpr int PLAYER_CAR_LAYER = 11;
    static constexpr int ENEMY_CAR_LAYER = 12;
    static constexpr int POLICE_CAR_LAYER = 14;
    static constexpr int CHECKPOINT_LAYER = 17;
    static constexpr int HARD_COLLIDER_LAYER = 18;
    // Wheels and contacts on these layers carry a car.
    static bool isDrivableLayer(int layer);

    BaseCarData();
    ~BaseCarData() override;

    // ---- template and set-up fields ----
    int id = 0;
    glm::vec3 centerOfMass{0.0f};
    std::vector<engine::Transform*> frontWheels;
    std::vector<engine::Transform*> rearWheels;
    float wheelRadius = 0.5f;
    float suspensionRange = 0.1f;
    bool isPlayer = true;
    bool isPolice = false;
    // The race that spawned the car: its drivers take it instead of searching the scene for one.
    Game* spawnedBy = nullptr;
    LightBlastController* lightBlastController = nullptr;
    NitroController* nitro = nullptr;
    SmokeController* smoke = nullptr;
    engine::GameObject* backLight[2] = {nullptr, nullptr};
    class OrderNumberController* OrderNumberController = nullptr;
    engine::GameObject* sparkRight = nullptr;
    engine::GameObject* sparkLeft = nullptr;
    PlayerAvatarController* playerAvatarController = nullptr;
    float currentTopSpeed = 0.0f;
    float initialTopSpeed = 0.0f;
    float initialAccelerationFactor = 0.0f;
    float currentAccelerationFactor = 0.0f;
    float accelerationMultiplier = 1.0f;
    float handlingFactor = 0.0f;
    int turnSpeedDegree = 0;

    // ---- gauges, totals and timers ----
    float nitroBar = 0.0f;
    float nitroRate = 0.0f;
    float nitroMultiplier = 0.0f;
    float nitroUsingDuration = 0.0f;
    int totalNumberNitroEarned = 0;
    float nitroEarned = 0.0f;
    float lastNitroEarnedTime = 0.0f;
    int lastNitroEarned = 0;
    int totalDollarEarned = 0;
    float lastDollarEarnedTime = 0.0f;
    int lastDollarEarned = 0;
    int totalCheckPointEarned = 0;
    float wantedBar = 0.0f;
    float policeCaughtBar = 0.0f;
    float totalFlyTime = 0.0f;
    float flyTime = 0.0f;
    float flyDuration = 0.0f;
    bool isFly = false;
    float driftRemainTime = 1.0f;
    float totalDriftTime = 0.0f;
    float driftTime = 0.0f;
    float driftDuration = 0.0f;
    bool isDrift = false;
    float lastBrake = 0.0f;
    float lastSteer = 0.0f;
    int totalObstacleCollision = 0;
    float lastObstacleCollisionTime = 0.0f;
    float brokenGlassForce = 0.0f;
    float stuckTime = 0.0f;
    float lastWrongWay = 0.0f;
    bool isWrongWay = false;

    std::unique_ptr<BaseCarController> carController;

    // ---- properties ----
    int ID() const { return id; }
    void ID(int value) { id = value; }
    float CurrentTopSpeed() const { return currentTopSpeed; }
    float InitialTopSpeed() const { return initialTopSpeed; }
    float InitialAccelerationFactor() const { return initialAccelerationFactor; }
    void InitialAccelerationFactor(float value) { initialAccelerationFactor = value; }
    float CurrentAccelerationFactor() const { return currentAccelerationFactor; }
    // Takes the value while the factor is still climbing, else holds the initial factor.
    void CurrentAccelerationFactor(float value);
    float AccelerationMultiplier() const { return accelerationMultiplier; }
    void AccelerationMultiplier(float value) { accelerationMultiplier = value; }
    float HandlingFactor() const { return handlingFactor; }
    void HandlingFactor(float value) { handlingFactor = value; }
    float NitroRate() const { return nitroRate; }
    void NitroRate(float value) { nitroRate = value; }
    float NitroMultiplier() const { return nitroMultiplier; }
    void NitroMultiplier(float value) { nitroMultiplier = value; }
    // The three gauges keep to 0..100 whatever is written.
    float NitroBar() const { return nitroBar; }
    void NitroBar(float value);
    float WantedBar() const { return wantedBar; }
    void WantedBar(float value);
    float PoliceCaughtBar() const { return policeCaughtBar; }
    void PoliceCaughtBar(float value);
    float TotalNitroUsingDuration() const { return nitroUsingDuration; }
    int TotalNumberNitroEarned() const { return totalNumberNitroEarned; }
    void TotalNumberNitroEarned(int value) { totalNumberNitroEarned = value; }
    float NitroEarned() const { return nitroEarned; }
    // Counts one more nitro pick-up, then stores the amount.
    void NitroEarned(float value);
    float LastNitroEarnedTime() const { return lastNitroEarnedTime; }
    void LastNitroEarnedTime(float value) { lastNitroEarnedTime = value; }
    int LastNitroEarned() const { return lastNitroEarned; }
    void LastNitroEarned(int value) { lastNitroEarned = value; }
    int TotalDollarEarned() const { return totalDollarEarned; }
    void TotalDollarEarned(int value) { totalDollarEarned = value; }
    float LastDollarEarnedTime() const { return lastDollarEarnedTime; }
    void LastDollarEarnedTime(float value) { lastDollarEarnedTime = value; }
    int LastDollarEarned() const { return lastDollarEarned; }
    void LastDollarEarned(int value) { lastDollarEarned = value; }
    int TotalCheckPointEarned() const { return totalCheckPointEarned; }
    float TotalFlyTime() const { return totalFlyTime; }
    float FlyDuration() const { return flyDuration; }
    float TotalDriftTime() const { return totalDriftTime; }
    float DriftDuration() const { return driftDuration; }
    float LastObstacleCollisionTime() const { return lastObstacleCollisionTime; }
    BaseCarController* CarController() const { return carController.get(); }
    // Length of the current air time and drift.
    float FlyTime() const;
    float DriftTime() const;
    bool IsFly() const { return isFly; }
    void IsFly(bool value);
    bool IsDrift() const { return isDrift; }
    void IsDrift(bool value);
    int TotalObstacleCollision() const { return totalObstacleCollision; }
    // Stores the count, stamps the time and pays 3 nitro (6 with the double-nitro booster).
    void TotalObstacleCollision(int value);

    // ---- operations ----
    virtual void onFlyStateChange(bool state) = 0;
    // Clears the stuck and wrong-way state, drift, steer, nitro, brake and the effects.
    void resetStuck();
    // Elimination: all motion frozen, the car hidden.
    void freezeAll();
    // The police hold the player's car in place and empty its bars.
    void policeCaught();
    // The crash test: broken glass, crash sound and shake above the threshold.
    void activateBrokenGlassEffect(float force);

protected:
    // Seconds since the race scene loaded.
    static float now();
    // The race driver of the scene, through the driver (null outside a race).
    Game* game() const;
    // The scene's parts a race may lack; each is null when absent.
    RaceHud* hud() const;
    SoundManager* sound() const;
    AutoCam* autoCam() const;
    TrailController* trail() const;
    BaseCarManager* carManager() const;
    void setSparks(bool right, bool left);
    void setBackLights(bool left, bool right);
    void setSmoke(bool on);
};

} // namespace vantorel
