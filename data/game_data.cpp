/*
 * Holds the settings, results and boosters of a race as static state that other code reads and
 * writes directly, together with lookup tables for map paths, car prefabs and car names. Between
 * races resetData clears race results and drops used power-ups, then copies the mission flags of
 * the current career level from the user profile, so level has to be set before it is called.
 * resetGlobalPowerUp ends the one-race boosters both here and in the profile.
 */
#include "data/game_data.hpp"

#include <array>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "data/map_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"

namespace vantorel {

// Both scales are the identity until setScreenSize is given a usable size.
glm::vec2 GameData::SCALE{1.0f, 1.0f};
glm::mat4 GameData::MATRIX_SCALING{1.0f};

GameData::MAP_NAME GameData::selectedMap = GameData::USA;
GameData::GAME_MODE GameData::selectedMode = GameData::CLASSIC;
bool GameData::isSinglePlayer = true;
bool GameData::isWifiMode = true;
int GameData::numberRaces = 2;
float GameData::durationFirst = 80.0f;
float GameData::durationSecond = 100.0f;
float GameData::durationThird = 120.0f;
int GameData::numberCheckpoints = 4;
float GameData::timeBetweenEliminate = 25.0f;
int GameData::numberPlayers = 6;
// -1 stands for no career level: resetData then reads no mission record and opponents get
// quick-race speeds.
int GameData::level = -1;
int GameData::selectedEvent = -1;
int GameData::betValue = 0;
int GameData::buyType = 0;
bool GameData::isLoginLeaderboard = false;

int GameData::reward = 0;
int GameData::score = 0;
int GameData::rank = 4;
bool GameData::FirstMission = false;
bool GameData::SecondMission = false;
bool GameData::isPoliceCaught = true;
bool GameData::isGoShortCut = false;
int GameData::numberGoShortCut = 0;
float GameData::maxVelocityLimit = 0.0f;
bool GameData::isUseNitro = false;

// A slot keeps its item from race to race until resetData finds it used.
std::shared_ptr<BasePowerUp> GameData::firstPowerUp;
std::shared_ptr<BasePowerUp> GameData::secondPowerUp;
std::shared_ptr<BasePowerUp> GameData::thirdPowerUp;

bool GameData::isDoubleNitro = false;
bool GameData::isDoubleReward = false;
bool GameData::isNitroFull = false;
bool GameData::isTuningKit = false;
bool GameData::isStartFirst = false;
bool GameData::isAutoSteer = false;
bool GameData::isProtectedFromCrash = false;
bool GameData::isDoubleScore = false;

namespace {

// Indexed by MAP_NAME. The numbers in the paths count from 1, so VIET_NAM, value 4, gives
// "Map_5_HaNoi".
constexpr std::array<std::string_view, GameData::MAP_COUNT> kMapPaths = {
    "Map_1_Egypt", "Map_2_India", "Map_3_Brazil", "Map_4_China",
    "Map_5_HaNoi", "Map_6_Philippines", "Map_7_ThaiLand", "Map_8_USA",
};

// Indexed by CAR_NAME, so the rows have to stay in the order of the enum.
constexpr std::array<std::string_view, GameData::CAR_COUNT> kCarPrefabs = {
    "Prefabs/Cars/Aston_Martin_DB9",      "Prefabs/Cars/Audi_R8",
    "Prefabs/Cars/BMW_i8",                "Prefabs/Cars/Bugatti_Veyron",
    "Prefabs/Cars/Ferrari_458",           "Prefabs/Cars/Ferrari_FXX",
    "Prefabs/Cars/Lamborghini_LP560",     "Prefabs/Cars/Lamborghini_Sesto_Elemento",
    "Prefabs/Cars/Lamborghini_Veneno",    "Prefabs/Cars/Marussia_B2",
    "Prefabs/Cars/Maserati_GranTurismo",  "Prefabs/Cars/Mercedes_Benz_SLS",
    "Prefabs/Cars/Pagani_Zonda",          "Prefabs/Cars/Police",
    "Prefabs/Cars/Porsche_911",
};

// Indexed by the same car id as the prefabs, not by garage position.
constexpr std::array<std::string_view, GameData::CAR_COUNT> kCarNames = {
    "Phantom", "Comet",    "Venom",   "Cobra",     "Ninja",   "Hi Octane", "Dark Rider", "Hyperion-F1",
    "Carbonite", "Freedom", "Hatchet", "Executor", "Pacemaker", "Smartie", "SB 300",
};

// Turns a garage position into a car id, each id appearing once. Position 1 holds id 2, which
// getNewCarName shows as "Venom"; passing the position itself would give "Comet".
constexpr std::array<GameData::CAR_NAME, GameData::CAR_COUNT> kShopOrder = {
    GameData::ASTON_MARTIN_DB9, GameData::BMW_i8,          GameData::AUDI_R8,
    GameData::MASERATI_GRAN_TURISMO, GameData::MARUSSIA_B2, GameData::FERRARI_458_ITALIA,
    GameData::PORSCHE_911,      GameData::MERCEDES_BENZ_SLS, GameData::LAMBORGHINI_SESTO_ELEMENTO,
    GameData::LAMBORGHINI_LP560, GameData::POLICE,          GameData::FERRARI_FXX,
    GameData::LAMBORGHINI_VENENO, GameData::PAGANI_ZONDA,   GameData::BUGATTI_VEYRON,
};

// The range test comes before the index, so negative or too large values fall back to entry 0.
template <typename Table>
auto lookup(const Table& table, int value) {
    return value >= 0 && value < static_cast<int>(table.size()) ? table[value] : table[0];
}

// An item that has left NOT_ACTIVE was fired (or ran out) in the last race.
void emptyIfUsed(std::shared_ptr<BasePowerUp>& slot) {
    if (slot && slot->powerState != BasePowerUp::NOT_ACTIVE) slot.reset();
}

bool isActivating(const std::shared_ptr<BasePowerUp>& slot) {
    return slot && slot->powerState == BasePowerUp::ACTIVATING;
}

} // namespace

void GameData::setScreenSize(int width, int height) {
    // Zero would be a divisor below, so such a size leaves both earlier scales in place.
    if (width <= 0 || height <= 0) {
        engine::Log::warning("Screen size " + std::to_string(width) + " x " + std::to_string(height) +
                             " ignored for the GUI scale");
        return;
    }
    // A 1600 x 960 screen gives a SCALE of 0.5 on both axes and a matrix that scales both by 2.
    SCALE = glm::vec2(800.0f / static_cast<float>(width), 480.0f / static_cast<float>(height));
    MATRIX_SCALING = glm::scale(glm::mat4(1.0f),
                                glm::vec3(static_cast<float>(width) / 800.0f, static_cast<float>(height) / 480.0f, 1.0f));
}

// The getters mask the flag instead of clearing it: a booster set in single player reads false in
// multiplayer and true again once isSinglePlayer is back.
bool GameData::IsDoubleNitro() { return isSinglePlayer && isDoubleNitro; }
void GameData::IsDoubleNitro(bool v) { isDoubleNitro = v; }
bool GameData::IsDoubleReward() { return isSinglePlayer && isDoubleReward; }
void GameData::IsDoubleReward(bool v) { isDoubleReward = v; }
bool GameData::IsNitroFull() { return isSinglePlayer && isNitroFull; }
void GameData::IsNitroFull(bool v) { isNitroFull = v; }
bool GameData::IsTuningKit() { return isSinglePlayer && isTuningKit; }
void GameData::IsTuningKit(bool v) { isTuningKit = v; }
bool GameData::IsStartFirst() { return isSinglePlayer && isStartFirst; }
void GameData::IsStartFirst(bool v) { isStartFirst = v; }
bool GameData::IsAutoSteer() { return isSinglePlayer && isAutoSteer; }
void GameData::IsAutoSteer(bool v) { isAutoSteer = v; }
bool GameData::IsProtectedFromCrash() { return isSinglePlayer && isProtectedFromCrash; }
void GameData::IsProtectedFromCrash(bool v) { isProtectedFromCrash = v; }
bool GameData::IsDoubleScore() { return isSinglePlayer && isDoubleScore; }
void GameData::IsDoubleScore(bool v) { isDoubleScore = v; }

std::string GameData::getMapPath(int mapName) { return std::string(lookup(kMapPaths, mapName)); }
std::string GameData::getCarPrefab(int carName) { return std::string(lookup(kCarPrefabs, carName)); }
std::string GameData::getNewCarName(int id) { return std::string(lookup(kCarNames, id)); }
GameData::CAR_NAME GameData::getCarNameShop(int id) { return lookup(kShopOrder, id); }

GameData::CAR_NAME GameData::getCarName(int id) {
    // Ids 1 to 14 are the enumerators after the first, so the cast is valid; 0 and anything
    // outside share the fallback.
    return id >= 1 && id < CAR_COUNT ? static_cast<CAR_NAME>(id) : ASTON_MARTIN_DB9;
}

bool GameData::isPowerUsing() {
    return isActivating(firstPowerUp) || isActivating(secondPowerUp) || isActivating(thirdPowerUp);
}

// Unfired power-ups survive into the next race, while used ones free their slot. The booster flags
// and the set-up fields are left alone, as are reward and score.
void GameData::resetData() {
    emptyIfUsed(firstPowerUp);
    emptyIfUsed(secondPowerUp);
    emptyIfUsed(thirdPowerUp);

    rank = 4;
    isPoliceCaught = false;
    isGoShortCut = false;
    isUseNitro = false;
    maxVelocityLimit = 0.0f;
    numberGoShortCut = 0;

    // Cleared before the checks below, so each early return leaves both missions undone instead of
    // showing those of an earlier level.
    FirstMission = false;
    SecondMission = false;
    if (level < 0) return;
    if (level >= UserProfile::NUMBER_MAP) {
        engine::Log::warning("Career level " + std::to_string(level) + " is outside the career; missions start undone");
        return;
    }
    if (!ProfileManager::userProfile) {
        engine::Log::error("Bonus missions not read: the profile stores are not initialised");
        return;
    }
    const auto& record = ProfileManager::userProfile->mapProfile[level];
    FirstMission = record.FirstMission();
    SecondMission = record.SecondMission();
}

void GameData::resetGlobalPowerUp() {
    // Boosters read false in multiplayer, so such a race leaves them for the next single-player
    // one.
    if (!isSinglePlayer) return;
    // The flags here are cleared before the profile is looked for, so they end even when the
    // stored purchase cannot be updated.
    isDoubleNitro = isDoubleReward = isNitroFull = isTuningKit = false;
    isStartFirst = isAutoSteer = isProtectedFromCrash = isDoubleScore = false;
    if (!ProfileManager::userProfile) {
        engine::Log::error("Bought boosters not cleared: the profile stores are not initialised");
        return;
    }
    ProfileManager::userProfile->BoughtPowerUp(0);
}

// Has to match the definitions at the top: a field added there needs its start value here too.
// isPoliceCaught goes back to true, unlike in resetData, which sets it to false.
void GameData::resetForTests() {
    SCALE = glm::vec2(1.0f, 1.0f);
    MATRIX_SCALING = glm::mat4(1.0f);
    selectedMap = USA;
    selectedMode = CLASSIC;
    isSinglePlayer = true;
    isWifiMode = true;
    numberRaces = 2;
    durationFirst = 80.0f;
    durationSecond = 100.0f;
    durationThird = 120.0f;
    numberCheckpoints = 4;
    timeBetweenEliminate = 25.0f;
    numberPlayers = 6;
    level = -1;
    selectedEvent = -1;
    betValue = 0;
    buyType = 0;
    isLoginLeaderboard = false;
    reward = 0;
    score = 0;
    rank = 4;
    FirstMission = false;
    SecondMission = false;
    isPoliceCaught = true;
    isGoShortCut = false;
    numberGoShortCut = 0;
    maxVelocityLimit = 0.0f;
    isUseNitro = false;
    firstPowerUp.reset();
    secondPowerUp.reset();
    thirdPowerUp.reset();
    isDoubleNitro = isDoubleReward = isNitroFull = isTuningKit = false;
    isStartFirst = isAutoSteer = isProtectedFromCrash = isDoubleScore = false;
}

} // namespace vantorel
