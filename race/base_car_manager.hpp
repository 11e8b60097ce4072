#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/ref.hpp"
#include "race/car/car_info.hpp"

namespace engine {
class GameObject;
}

namespace vantorel {

class BaseCarController;
class CarData;
class Game;
class PathChangingController;

// One race-order row: a race car id and its remaining distance, sorted each frame.
class CarDistance {
public:
    CarDistance(int id, engine::GameObject* car);

    int id = 0;
    float distance = 0.0f;
    CarData* carData = nullptr; // null for a row built without a car

    int ID() const { return id; }
    void ID(int value) { id = value; }
    float Distance() const { return distance; }
    void Distance(float value) { distance = value; }
    // Shows the place marker of index `order` (0 = first) above an opponent's car.
    void setOrder(int order);
};

// One result row, by place.
class OrderInfo {
public:
    OrderInfo() = default;
    OrderInfo(int id, int carID, std::string playerName) : id(id), carID(carID), playerName(std::move(playerName)) {}

    int id = 0;
    int carID = 0;
    std::string playerName;

    // "<id>_<carID>_<playerName>".
    std::string ToString() const;
};

// The per-race registry of cars. Every per-race array is indexed by race car id: 0 is the
// player, 1 to numberPlayers - 1 the opponents; the police car (id 10) is in none of them.
class BaseCarManager {
public:
    static constexpr float CHASE_DISTANCE = 625.0f;
    static constexpr float INIT_DISTANCE = 10000.0f;
    static int mainPlayerID;
    static std::vector<int> carID;
    static std::vector<std::string> playerName;
    static std::vector<bool> isFinishedLoading;

    explicit BaseCarManager(Game* game);
    virtual ~BaseCarManager();
    BaseCarManager(const BaseCarManager&) = delete;
    BaseCarManager& operator=(const BaseCarManager&) = delete;

    std::vector<engine::GameObject*> player;
    std::vector<std::unique_ptr<CarInfo>> carInfo;
    std::vector<std::unique_ptr<CarDistance>> carDistance;
    std::vector<std::unique_ptr<OrderInfo>> orderInfo;
    BaseCarController* mainPlayer = nullptr;
    Game* game = nullptr;
    engine::Ref<engine::GameObject> police;
    bool isPoliceCaught = false;
    float policeCaughtTime = 0.0f;
    int numberRespawn = 0;
    // Times the player's car was put back on the track in this race.
    int playerRespawns = 0;
    CarDistance tempDistance{0, nullptr};

    // The mode-specific end of the frame step.
    virtual void postUpdate() = 0;
    // Builds the result rows when the race finishes.
    virtual void preGameOver() = 0;

    // The driver of the player's car (the computer driver after the finish hand-over).
    BaseCarController* MainPlayer();
    engine::GameObject* getPlayer() const;
    // The vehicle data of the player's car, null when there is none.
    CarData* playerCarData() const { return carDataOf(mainPlayerID); }

    // The frame step, in START and RUNNING.
    void Update();
    // The camera tour step, in PRE_GAME_OVER.
    void UpdatePreGameOver();
    // Exchange sort of the race-order rows, ascending by remaining distance.
    void updatePosition();
    // The networked twin of the sort: only the rows behind the player, only positive distances.
    void updatePositionAfterFinish();
    // 1-based place of the first row with this id; the number of rows when there is none.
    int getOrder(int id) const;
    // The car model of race car id `id` when some lap tracker has that id, else 0.
    int getCarID(int id) const;
    // The vehicle data of the last car in race order whose object is active; null when none is.
    CarData* findLastOrderWithID() const;
    // A shortcut gate was crossed: always moves the player's tracker (carID is not used).
    void changePath(int direction, PathChangingController* pathChangerController, int carID);
    // False for an id outside the trackers.
    bool isWrongWay(int carID) const;

    // Police chase (own source file).
    void updatePolice();
    void initPolice();
    void respawnPoliceCar();
    void uncaught();

    void respawnPlayerCar();
    void respawnEnemyCar(int carID);
    // The start release.
    void unfreeze();

    // Number of race cars (rows of the per-race arrays).
    int numberCars() const { return static_cast<int>(player.size()); }

protected:
    // Freezes horizontal movement and all rotation of a car's body; it may still settle.
    static void freezeBody(engine::GameObject* car);
    // The car's vehicle data, null for a missing car.
    CarData* carDataOf(int id) const;
    // After a respawn or a path change: the car's driver steers for its tracker's waypoint, and its
    // progress is counted afresh.
    void followTracker(int id);

private:
    // The vehicle data last found on each car, with the car it was found on: the frame asks for
    // the player's several times, and a search of the car's components costs a type check each.
    struct FoundCarData {
        const engine::GameObject* car = nullptr;
        engine::Ref<CarData> data;
    };
    mutable std::vector<FoundCarData> foundCarData_;
};

// The single-player manager: spawns the player and the opponents, runs lap tracking, balancing,
// the finish rules and elimination.
class SinglePlayerCarManger : public BaseCarManager {
public:
    static constexpr float AI_DISTANCE_CHECK_DELTA = 50.0f;
    static constexpr float AI_DISTANCE_CHECK_DELTA_B = 50.0f;

    explicit SinglePlayerCarManger(Game* game);

    float lastDistanceAICheck = 0.0f;
    float distanceDelta = 0.0f;
    float lastEliminate = 0.0f;
    int numberEliminate = 0;
    bool isEliminate = false;

    void initPlayer();
    void initEnemies();
    void postUpdate() override;
    void preGameOver() override;
    // Seconds to the next elimination, never below 0.
    float getEliminateTime() const;
    // Opponent speed balancing (own source file).
    void updateCarAI();

protected:
    // Tests build a manager over cars they made themselves.
    struct NoSpawn {};
    SinglePlayerCarManger(Game* game, NoSpawn);
    // Trackers, rows and the START state once player[] is filled.
    void finishConstruction();

private:
    engine::GameObject* spawnCar(int carName, const glm::vec3& position, const glm::quat& rotation);
};

// The networked manager: a remnant that spawns nothing.
class MultiplayerCarManager : public BaseCarManager {
public:
    static constexpr float WIFI_RPC_DELTA_TIME = 0.04f;
    static constexpr float INTERNET_RPC_DELTA_TIME = 0.08f;

    explicit MultiplayerCarManager(Game* game);

    float lastSendRPC = 0.0f;
    std::vector<glm::vec3> position;
    std::vector<glm::quat> rotation;
    std::vector<float> lastReceivePostion;
    int numberFinish = 0;

    void postUpdate() override;
    void preGameOver() override {}
    // Any non-empty result row has this id.
    bool isHasID(int id) const;
};

} // namespace vantorel
