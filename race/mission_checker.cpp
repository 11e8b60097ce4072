/*
 * Judges the two bonus tests of a career level against what the current race has recorded so far.
 * The Game overload finds the player's car data, MissionInputs::of copies its totals and
 * GameData's race flags into a snapshot, and the level overload runs that row's two tests over it
 * and stores the results in GameData. The judging step needs no Game object, only a level and a
 * snapshot. Results are overwritten on each call, not accumulated, so a test such as NOT_CAUGHT
 * can hold in one call and fail in the next.
 */
#include "race/mission_checker.hpp"

#include "data/game_data.hpp"
#include "race/car/car_data.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"

namespace vantorel {

namespace {

// These helpers set the fields their test needs and leave the rest at MissionTest's defaults. A
// flag test therefore carries threshold 0, which passes() does not look at for its kind.
constexpr MissionTest shortcut() { return {MissionTest::SHORTCUT}; }
constexpr MissionTest noShortcut() { return {MissionTest::NO_SHORTCUT}; }
constexpr MissionTest notCaught() { return {MissionTest::NOT_CAUGHT}; }
constexpr MissionTest noNitro() { return {MissionTest::NO_NITRO}; }
constexpr MissionTest fly(float s) { return {MissionTest::FLY, s}; }
// Strict: exactly 5.0 seconds fails flyAbove(5.0f) but passes fly(5.0f).
constexpr MissionTest flyAbove(float s) { return {MissionTest::FLY, s, true}; }
constexpr MissionTest drift(float s) { return {MissionTest::DRIFT, s}; }
constexpr MissionTest nitroTime(float s) { return {MissionTest::NITRO_TIME, s}; }
// Counts share the float threshold field. A float holds whole numbers exactly up to 16,777,216, so
// the cast back in atLeast gives the same n.
constexpr MissionTest nitros(int n) { return {MissionTest::NITROS, static_cast<float>(n)}; }
constexpr MissionTest coins(int n) { return {MissionTest::COINS, static_cast<float>(n)}; }
constexpr MissionTest obstacles(int n) { return {MissionTest::OBSTACLES, static_cast<float>(n)}; }
constexpr MissionTest speed(float kmh) { return {MissionTest::SPEED, kmh}; }
constexpr MissionTest speedAbove(float kmh) { return {MissionTest::SPEED, kmh, true}; }

// By career index. Some speed and air-time tests are strict although their texts read "at
// least"; the tests below are the ones the game has always run.
constexpr std::array<MissionChecker::LevelTests, MissionChecker::NUMBER_LEVEL> TESTS = {{
    {shortcut(), fly(2.0f)}, // 0
    {fly(1.2f), obstacles(2)}, // 1
    {drift(3.0f), coins(250)}, // 2
    {shortcut(), fly(3.0f)}, // 3
    {nitroTime(25.0f), fly(1.5f)}, // 4
    {coins(250), nitros(3)}, // 5
    {fly(2.0f), drift(5.0f)}, // 6
    {shortcut(), obstacles(3)}, // 7
    {fly(2.0f), coins(250)}, // 8
    {obstacles(2), nitros(3)}, // 9
    {nitros(3), notCaught()}, // 10
    {fly(2.0f), obstacles(3)}, // 11
    {drift(8.0f), nitroTime(30.0f)}, // 12
    {drift(7.0f), nitros(3)}, // 13
    {shortcut(), obstacles(2)}, // 14
    {noShortcut(), fly(5.0f)}, // 15
    {coins(300), shortcut()}, // 16
    {fly(2.0f), speed(200.0f)}, // 17
    {obstacles(3), shortcut()}, // 18
    {fly(3.0f), noNitro()}, // 19
    {nitros(4), speed(220.0f)}, // 20
    {fly(4.0f), drift(8.0f)}, // 21
    {fly(3.0f), shortcut()}, // 22
    {speed(280.0f), fly(2.0f)}, // 23
    {notCaught(), shortcut()}, // 24
    {shortcut(), nitros(4)}, // 25
    {nitros(6), obstacles(4)}, // 26
    {shortcut(), nitros(3)}, // 27
    {speed(280.0f), drift(10.0f)}, // 28
    {drift(15.0f), nitros(4)}, // 29
    {coins(450), nitros(3)}, // 30
    {notCaught(), shortcut()}, // 31
    {noNitro(), coins(500)}, // 32
    {speed(250.0f), noNitro()}, // 33
    {obstacles(3), nitros(5)}, // 34
    {obstacles(4), nitros(5)}, // 35
    {fly(5.0f), shortcut()}, // 36
    {nitros(7), obstacles(4)}, // 37
    {nitroTime(35.0f), obstacles(3)}, // 38
    {shortcut(), nitros(4)}, // 39
    {fly(2.0f), speed(280.0f)}, // 40
    {shortcut(), nitros(4)}, // 41
    {obstacles(5), drift(10.0f)}, // 42
    {notCaught(), speed(300.0f)}, // 43
    {nitros(6), shortcut()}, // 44
    {obstacles(3), nitros(6)}, // 45
    {shortcut(), obstacles(5)}, // 46
    {fly(5.0f), drift(15.0f)}, // 47
    {notCaught(), shortcut()}, // 48
    {nitroTime(35.0f), speed(300.0f)}, // 49
    {shortcut(), nitros(6)}, // 50
    {flyAbove(5.0f), speed(280.0f)}, // 51
    {speed(320.0f), nitros(6)}, // 52
    {drift(15.0f), shortcut()}, // 53
    {speedAbove(340.0f), obstacles(6)}, // 54
    {shortcut(), nitros(7)}, // 55
    {noNitro(), speed(350.0f)}, // 56
    {nitroTime(35.0f), coins(500)}, // 57
    {obstacles(7), drift(17.0f)}, // 58
    {notCaught(), shortcut()}, // 59
    {nitros(6), noNitro()}, // 60
    {nitros(7), speed(350.0f)}, // 61
    {shortcut(), coins(500)}, // 62
    {noNitro(), drift(18.0f)}, // 63
    {notCaught(), shortcut()}, // 64
    {obstacles(7), speedAbove(360.0f)}, // 65
    {shortcut(), notCaught()}, // 66
    {nitroTime(37.0f), obstacles(3)}, // 67
    {fly(5.0f), speedAbove(380.0f)}, // 68
    {nitros(8), shortcut()}, // 69
    {drift(20.0f), speed(380.0f)}, // 70
    {obstacles(8), fly(4.0f)}, // 71
    {notCaught(), shortcut()}, // 72
    {obstacles(7), fly(3.0f)}, // 73
    {drift(8.0f), speedAbove(400.0f)}, // 74
    {nitroTime(38.0f), nitros(8)}, // 75
    {nitros(8), speedAbove(400.0f)}, // 76
    {drift(15.0f), speedAbove(420.0f)}, // 77
    {nitros(8), shortcut()}, // 78
    {shortcut(), coins(550)}, // 79
    {speedAbove(420.0f), shortcut()}, // 80
    {notCaught(), noNitro()}, // 81
    {noNitro(), drift(18.0f)}, // 82
    {speedAbove(430.0f), obstacles(10)}, // 83
    {coins(600), notCaught()}, // 84
    {shortcut(), obstacles(8)}, // 85
    {nitroTime(40.0f), shortcut()}, // 86
    {nitros(8), notCaught()}, // 87
    {shortcut(), noNitro()}, // 88
    {speedAbove(420.0f), nitros(7)}, // 89
    {drift(20.0f), shortcut()}, // 90
    {obstacles(10), speed(420.0f)}, // 91
    {noNitro(), drift(20.0f)}, // 92
    {obstacles(10), coins(650)}, // 93
    {nitros(8), shortcut()}, // 94
    {notCaught(), speedAbove(420.0f)}, // 95
    {shortcut(), speedAbove(400.0f)}, // 96
    {obstacles(12), coins(800)}, // 97
    {nitros(6), shortcut()}, // 98
    {nitros(4), speedAbove(450.0f)}, // 99
    {speedAbove(440.0f), coins(700)}, // 100
    {nitroTime(20.0f), shortcut()}, // 101
    {notCaught(), obstacles(9)}, // 102
    {shortcut(), speed(440.0f)}, // 103
    {nitros(8), coins(800)}, // 104
    {drift(20.0f), noNitro()}, // 105
    {shortcut(), speedAbove(440.0f)}, // 106
    {nitros(8), coins(750)}, // 107
    {speedAbove(450.0f), obstacles(10)}, // 108
    {nitroTime(35.0f), shortcut()}, // 109
    {drift(20.0f), speedAbove(440.0f)}, // 110
    {notCaught(), shortcut()}, // 111
    {speed(450.0f), noShortcut()}, // 112
    {notCaught(), nitros(6)}, // 113
    {drift(20.0f), shortcut()}, // 114
    {shortcut(), coins(700)}, // 115
    {fly(2.0f), speedAbove(380.0f)}, // 116
    {nitros(10), speedAbove(450.0f)}, // 117
    {notCaught(), shortcut()}, // 118
    {nitros(7), shortcut()}, // 119
    {speedAbove(460.0f), notCaught()}, // 120
    {shortcut(), nitros(7)}, // 121
    {notCaught(), nitroTime(40.0f)}, // 122
    {nitros(6), shortcut()}, // 123
}};

// The input's type picks the overload: times and speed compare as floats here, the three counts as
// integers below.
bool atLeast(float value, const MissionTest& t) { return t.strict ? value > t.threshold : value >= t.threshold; }
// The cast drops a fraction, so a threshold of 2.5 would act as 2; the count helpers take an int,
// which keeps the table whole. With nitros(3), 3 pick-ups pass and 2 fail.
bool atLeast(int value, const MissionTest& t) {
    const int n = static_cast<int>(t.threshold);
    return t.strict ? value > n : value >= n;
}

} // namespace

// Both tests of a level read this one copy. With a null car the totals stay 0 while speed and
// flags still come from GameData: the table's air-time or coin tests then fail, yet NO_NITRO or
// NOT_CAUGHT can still pass.
MissionInputs MissionInputs::of(const BaseCarData* car) {
    MissionInputs in;
    if (car) {
        in.fly = car->totalFlyTime;
        in.drift = car->totalDriftTime;
        in.nitroTime = car->nitroUsingDuration;
        in.nitros = car->totalNumberNitroEarned;
        in.coins = car->totalDollarEarned;
        in.obstacles = car->totalObstacleCollision;
    }
    // The factor 3.6 turns metres per second into km/h: a limit of 50 reads as 180, and
    // speed(200.0f) needs about 55.6.
    in.speed = GameData::maxVelocityLimit * 3.6f;
    in.isGoShortCut = GameData::isGoShortCut;
    in.isPoliceCaught = GameData::isPoliceCaught;
    in.isUseNitro = GameData::isUseNitro;
    return in;
}

// The first four kinds use only their flag and ignore threshold and strict. The negated ones hold
// from the start of a race and are lost once their flag is set, while the threshold kinds start
// out failing.
bool MissionTest::passes(const MissionInputs& in) const {
    switch (kind) {
    case SHORTCUT: return in.isGoShortCut;
    case NO_SHORTCUT: return !in.isGoShortCut;
    case NOT_CAUGHT: return !in.isPoliceCaught;
    case NO_NITRO: return !in.isUseNitro;
    case FLY: return atLeast(in.fly, *this);
    case DRIFT: return atLeast(in.drift, *this);
    case NITRO_TIME: return atLeast(in.nitroTime, *this);
    case NITROS: return atLeast(in.nitros, *this);
    case COINS: return atLeast(in.coins, *this);
    case OBSTACLES: return atLeast(in.obstacles, *this);
    case SPEED: return atLeast(in.speed, *this);
    }
    // Reached only if kind holds a value outside the enum, since each enumerator returns above;
    // such a test counts as failed.
    return false;
}

// Hands out a reference to the constant table itself, which lives as long as the program, so
// callers need not copy it.
const std::array<MissionChecker::LevelTests, MissionChecker::NUMBER_LEVEL>& MissionChecker::table() { return TESTS; }

// Both flags are cleared before the range check, so a level without a row leaves false rather than
// the results of an earlier call.
void MissionChecker::checkMission(int level, const MissionInputs& inputs) {
    GameData::FirstMission = false;
    GameData::SecondMission = false;
    // Must stay ahead of the index: a level of -1 cast to size_t would become a huge number and
    // read far outside the table.
    if (level < 0 || level >= NUMBER_LEVEL) return;
    const LevelTests& tests = TESTS[static_cast<std::size_t>(level)];
    // The position in the row decides the flag. For level 5, {coins(250), nitros(3)}, a race with
    // 260 coins and 2 nitros sets FirstMission to true and SecondMission to false.
    GameData::FirstMission = tests[0].passes(inputs);
    GameData::SecondMission = tests[1].passes(inputs);
}

// Without a car manager the null car is passed on rather than returning early, so both flags are
// still rewritten for GameData::level.
void MissionChecker::checkMission(Game& game) {
    const BaseCarData* car = game.carManager ? game.carManager->playerCarData() : nullptr;
    checkMission(GameData::level, MissionInputs::of(car));
}

} // namespace vantorel
