#pragma once

#include <memory>
#include <string>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "data/base_power_up.hpp"

namespace vantorel {

// The static blackboard through which menus, loading screens and the race hand each other the
// settings and results of one race. Never persisted; resetForTests() restores the start values.
class GameData {
public:
    enum CAR_NAME {
        ASTON_MARTIN_DB9 = 0, AUDI_R8 = 1, BMW_i8 = 2, BUGATTI_VEYRON = 3, FERRARI_458_ITALIA = 4,
        FERRARI_FXX = 5, LAMBORGHINI_LP560 = 6, LAMBORGHINI_SESTO_ELEMENTO = 7, LAMBORGHINI_VENENO = 8,
        MARUSSIA_B2 = 9, MASERATI_GRAN_TURISMO = 10, MERCEDES_BENZ_SLS = 11, PAGANI_ZONDA = 12,
        POLICE = 13, PORSCHE_911 = 14
    };
    // Fixed int type so that an out-of-table value (a stored one, say) is defined to hold.
    enum MAP_NAME : int { EGYPT = 0, INDIA = 1, BRAZIL = 2, CHINA = 3, VIET_NAM = 4, PHILIPPINES = 5, THAILAND = 6, USA = 7 };
    enum GAME_MODE : int { CLASSIC = 0, TIME_TRIAL = 1, CHECK_POINT = 2, ELIMINATION = 3 };
    enum ITEM_TYPE { BLUE_NITRO = 0, RED_NITRO = 1, GREEN_DOLLAR = 2, GOLD_DOLLAR = 3 };
    enum PATH_CHANGER_DIRECTION { OUT_IN = 0, IN_OUT = 1, OUT_OUT = 2, IN_IN = 3 };
    enum ACHIEVEMENT_TYPE : int { CAR_ACHIEVEMENT = 0, CHALLENGE_ACHIEVEMENT = 1, SKILL_ACHIEVEMENT = 2, STAR_ACHIEVEMENT = 3 };

    static constexpr int CAR_COUNT = 15;
    static constexpr int MAP_COUNT = 8;

    // Screen scale: from screen pixels to the 800 x 480 virtual frame and back.
    static glm::vec2 SCALE;
    static glm::mat4 MATRIX_SCALING;
    static void setScreenSize(int width, int height);

    // Race set-up.
    static MAP_NAME selectedMap;
    static GAME_MODE selectedMode;
    static bool isSinglePlayer;
    static bool isWifiMode;
    static int numberRaces;
    static float durationFirst, durationSecond, durationThird;
    static int numberCheckpoints;
    static float timeBetweenEliminate;
    static int numberPlayers;
    static int level;
    static int selectedEvent;
    static int betValue;
    static int buyType;
    static bool isLoginLeaderboard;

    // Race results and mission state.
    static int reward;
    static int score;
    static int rank;
    static bool FirstMission, SecondMission;
    static bool isPoliceCaught;
    static bool isGoShortCut;
    static int numberGoShortCut;
    static float maxVelocityLimit;
    static bool isUseNitro;

    // Power-up slots, empty when null.
    static std::shared_ptr<BasePowerUp> firstPowerUp, secondPowerUp, thirdPowerUp;

    // One-race boosters: read true only in single player; written whatever the mode.
    static bool IsDoubleNitro();          static void IsDoubleNitro(bool v);
    static bool IsDoubleReward();         static void IsDoubleReward(bool v);
    static bool IsNitroFull();            static void IsNitroFull(bool v);
    static bool IsTuningKit();            static void IsTuningKit(bool v);
    static bool IsStartFirst();           static void IsStartFirst(bool v);
    static bool IsAutoSteer();            static void IsAutoSteer(bool v);
    static bool IsProtectedFromCrash();   static void IsProtectedFromCrash(bool v);
    static bool IsDoubleScore();          static void IsDoubleScore(bool v);

    // Name tables; any value outside a table yields the entry of value 0.
    static std::string getMapPath(int mapName);
    static std::string getCarPrefab(int carName);
    // By car id, as the prefab table; a caller holding a garage position converts it with
    // getCarNameShop first, so that one car has one name on every screen.
    static std::string getNewCarName(int id);
    static CAR_NAME getCarNameShop(int id);
    static CAR_NAME getCarName(int id);

    static bool isPowerUsing();
    static void resetData();
    static void resetGlobalPowerUp();

    // Restores every field to the value the process starts with.
    static void resetForTests();

private:
    static bool isDoubleNitro, isDoubleReward, isNitroFull, isTuningKit, isStartFirst, isAutoSteer,
        isProtectedFromCrash, isDoubleScore;
};

} // namespace vantorel
