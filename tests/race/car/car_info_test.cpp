#include <cmath>

#include "race/base_car_manager.hpp"
#include "race/car/car_info.hpp"
#include "race/game.hpp"
#include "race/track/path_changing_controller.hpp"
#include "tests/race/race_fixture.hpp"

using namespace vantorel;
using State = Game::GAME_STATE;

class CarInfoTest : public fixtures::RaceTest {
protected:
    void race(GameData::GAME_MODE mode, int cars, int laps = 2) {
        GameData::isSinglePlayer = true;
        GameData::selectedMode = mode;
        GameData::numberPlayers = cars;
        GameData::numberRaces = laps;
        startRace();
    }
    // Drives car `id` along the main loop to waypoint `w` and runs one frame.
    void reach(int id, int w) {
        place(id, map->path[0]->waypointList[static_cast<std::size_t>(w)].waypointPos);
        frames(1);
    }
    // One lap of waypoints 0, 1, 2, 3.
    void lap(int id) {
        for (int w = 0; w < 4; ++w) reach(id, w);
    }
};

TEST_F(CarInfoTest, OnlyReachingWaypointZeroCountsALapAndTwoLapsFinishOnTheThirdPass) {
    race(GameData::CLASSIC, 1, 2);
    EXPECT_EQ(tracker(0).numberRaces, 2);
    reach(0, 0);
    EXPECT_EQ(tracker(0).numberRaces, 1);
    EXPECT_EQ(tracker(0).nextWaypoint, 1);
    for (int w = 1; w < 4; ++w) reach(0, w);
    EXPECT_EQ(tracker(0).numberRaces, 1);
    EXPECT_EQ(tracker(0).nextWaypoint, 0);
    // Remaining: to waypoint 0, then one full lap of 800 m.
    EXPECT_NEAR(tracker(0).remainingDistance, 200.0f + 800.0f, 1e-2f);
    lap(0);
    EXPECT_EQ(tracker(0).numberRaces, 0);
    EXPECT_EQ(Game::gameState, State::RUNNING);
    place(0, {0, 1, 3}); // third pass of waypoint 0, nearer to waypoint 1 than waypoint 0 is
    frames(1);
    EXPECT_EQ(tracker(0).numberRaces, -1);
    EXPECT_LT(tracker(0).remainingDistance, 0.0f);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    EXPECT_EQ(GameData::rank, 1);
}

// Progress is the remaining distance falling by 5 m: a car that circles, or stands, or is carried
// the wrong way gains none, wherever it is; the police hold does not count.
TEST_F(CarInfoTest, SecondsWithoutProgressCountRaceTimeUntilTheCarGainsFiveMetres) {
    race(GameData::CLASSIC, 1);
    reach(0, 0);
    place(0, {0, 1, 20});
    frames(1);
    EXPECT_FLOAT_EQ(tracker(0).secondsWithoutProgress, 0.0f);
    // Circling 10 m round one spot for 3 s.
    for (int i = 0; i < 90; ++i) {
        const float a = static_cast<float>(i) * 0.3f;
        place(0, {10.0f * std::sin(a), 1, 30.0f + 10.0f * std::cos(a)});
        frames(1);
    }
    EXPECT_NEAR(tracker(0).secondsWithoutProgress, 3.0f, 0.2f);
    place(0, {0, 1, 60}); // 20 m on from the circle's nearest point
    frames(1);
    EXPECT_FLOAT_EQ(tracker(0).secondsWithoutProgress, 0.0f);
    place(0, {0, 1, 64}); // 4 m: not yet
    frames(30);
    EXPECT_NEAR(tracker(0).secondsWithoutProgress, 1.0f, 0.05f);

    game->carManager->isPoliceCaught = true;
    frames(60);
    EXPECT_NEAR(tracker(0).secondsWithoutProgress, 1.0f, 0.05f) << "held by the police";
    game->carManager->isPoliceCaught = false;

    // A respawn counts afresh from where the car is put, a waypoint behind.
    game->carManager->respawnPlayerCar();
    EXPECT_FLOAT_EQ(tracker(0).secondsWithoutProgress, 0.0f);
    frames(30);
    EXPECT_NEAR(tracker(0).secondsWithoutProgress, 1.0f, 0.05f);
}

class FinishLettersTest : public CarInfoTest {
protected:
    bool shownAt(GameData::GAME_MODE mode, float metresToGo) {
        race(mode, 1);
        tracker(0).numberRaces = 0;
        tracker(0).nextWaypoint = 0;
        place(0, {metresToGo, 1, 0});
        frames(1);
        EXPECT_NEAR(tracker(0).remainingDistance, metresToGo, 1e-3f);
        return map->IsActivate();
    }
};

TEST_F(FinishLettersTest, ShownAtExactlyTwoHundredMetres) { EXPECT_TRUE(shownAt(GameData::CLASSIC, 200.0f)); }
TEST_F(FinishLettersTest, NotShownAtTwoHundredPointOne) { EXPECT_FALSE(shownAt(GameData::CLASSIC, 200.1f)); }
TEST_F(FinishLettersTest, NeverShownInElimination) { EXPECT_FALSE(shownAt(GameData::ELIMINATION, 150.0f)); }

TEST_F(CarInfoTest, WrongWayBeyondOneHundredAndTwentyDegreesAndOutOfRangeIdsAreNot) {
    race(GameData::CLASSIC, 2);
    tracker(0).nextWaypoint = 1; // segment 0 -> 1 runs along +z
    place(0, {0, 1, 100});
    frames(1);
    ASSERT_GT(tracker(0).direction.z, 0.0f);
    struct Case {
        float degrees;
        bool wrong;
    };
    for (const Case c : {Case{0, false}, Case{90, false}, Case{119, false}, Case{121, true}, Case{180, true}}) {
        const float r = glm::radians(c.degrees);
        car(0)->transform().setRotation(engine::Quat::lookRotation({std::sin(r), 0, std::cos(r)}));
        EXPECT_EQ(game->carManager->isWrongWay(0), c.wrong) << c.degrees;
    }
    EXPECT_FALSE(game->carManager->isWrongWay(-1));
    EXPECT_FALSE(game->carManager->isWrongWay(2));
}

TEST_F(CarInfoTest, GatesMoveThePlayersTrackerWhateverCarIdTheyName) {
    race(GameData::CLASSIC, 2);
    auto* gate = engine::GameObject::create("Gate")->addComponent<PathChangingController>();
    gate->subPathID = 1;
    gate->inWaypointID = 1;
    gate->outWaypointID = 2;
    BaseCarManager& m = *game->carManager;
    m.changePath(GameData::OUT_IN, gate, 1);
    EXPECT_EQ(tracker(0).pathChanger, gate);
    EXPECT_EQ(tracker(0).nextWaypoint, 1);
    EXPECT_EQ(tracker(1).pathChanger, nullptr);
    // On the sub path: to its waypoint 1, the rest of the sub path, then the main loop from
    // the gate's out waypoint to the finish with the laps left.
    place(0, {70, 1, 150});
    frames(1);
    const float expected = glm::distance(glm::vec3(70, 1, 150), glm::vec3(100, 1, 150)) +
                           map->path[1]->fastGetDistance(1, 2, 0) +
                           map->path[0]->fastGetDistance(2, 0, tracker(0).numberRaces);
    EXPECT_NEAR(tracker(0).remainingDistance, expected, 1e-2f);
    EXPECT_EQ(tracker(0).getNextWaypointPos(), glm::vec3(100, 1, 150));
    EXPECT_EQ(tracker(0).getCurrentWaypointPos(), glm::vec3(40, 1, 120));

    m.changePath(GameData::IN_OUT, gate, 0);
    EXPECT_EQ(tracker(0).pathChanger, nullptr);
    EXPECT_EQ(tracker(0).nextWaypoint, 1);
    m.changePath(GameData::IN_IN, gate, 3);
    EXPECT_EQ(tracker(0).pathChanger, gate);
    EXPECT_EQ(tracker(0).nextWaypoint, 2);
    m.changePath(GameData::OUT_OUT, gate, 0);
    EXPECT_EQ(tracker(0).pathChanger, nullptr);
    m.changePath(7, gate, 0); // no such direction: nothing
    EXPECT_EQ(tracker(0).pathChanger, nullptr);
    EXPECT_EQ(tracker(0).nextWaypoint, 1);
}

class FinishRuleTest : public CarInfoTest {
protected:
    // The player comes up to the line of its last lap, then crosses it. The place is read from
    // the rows as the frame step sorted them, by the distances of the frame before.
    void approach() {
        tracker(0).numberRaces = 0;
        tracker(0).nextWaypoint = 0;
        place(0, {20, 1, 0});
        frames(1);
    }
    void cross() {
        place(0, {0, 1, 3});
        frames(1);
    }
    void finish() {
        approach();
        cross();
    }
    // Opponent k stays ahead of the player: it has finished already.
    void ahead(int k) {
        tracker(k).numberRaces = 0;
        tracker(k).nextWaypoint = 0;
        place(k, {0, 1, 4});
    }
};

TEST_F(FinishRuleTest, TimeTrialPlacesByTheRaceClockAgainstTheLimitsInclusive) {
    struct Case {
        float clock;
        int rank;
    };
    race(GameData::TIME_TRIAL, 1, 1);
    GameData::durationFirst = 60, GameData::durationSecond = 70, GameData::durationThird = 80;
    // The rule runs in the car manager's step, before the race clock gains the frame.
    for (const Case c : {Case{60.0f, 1}, Case{60.01f, 2}, Case{70.0f, 2}, Case{80.0f, 3}, Case{80.5f, 4}}) {
        SCOPED_TRACE(c.clock);
        Game::gameState = State::RUNNING;
        approach();
        game->stateTime = c.clock;
        cross();
        EXPECT_EQ(GameData::rank, c.rank);
        EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    }
}

TEST_F(FinishRuleTest, ClassicTakesThePlaceInTheOrderAndCheckPointNeedsEnoughCheckPoints) {
    race(GameData::CHECK_POINT, 3);
    GameData::numberCheckpoints = 8;
    car(0)->getComponent<CarData>()->totalCheckPointEarned = 7;
    finish();
    EXPECT_EQ(GameData::rank, 4); // first over the line, one check point short
}

TEST_F(FinishRuleTest, CheckPointWithEveryCheckPointTakesThePlace) {
    race(GameData::CHECK_POINT, 3);
    GameData::numberCheckpoints = 8;
    car(0)->getComponent<CarData>()->totalCheckPointEarned = 8;
    ahead(2);
    frames(2); // the order rows see opponent 2 in front
    finish();
    EXPECT_EQ(GameData::rank, 2);
}

TEST_F(FinishRuleTest, ClassicPlaceFollowsTheOrder) {
    race(GameData::CLASSIC, 4);
    ahead(1);
    ahead(3);
    frames(2);
    finish();
    EXPECT_EQ(GameData::rank, 3);
    EXPECT_EQ(game->carManager->orderInfo[2]->id, 0);
}

TEST_F(FinishRuleTest, EliminationEveryTwentyFiveSecondsTakesTheLastActiveCarAndThePlayerOutFirstIsSixth) {
    race(GameData::ELIMINATION, 6);
    SinglePlayerCarManger& m = manager();
    // Player at the back of the grid: slot 0 is the farthest from the line.
    EXPECT_GT(m.getEliminateTime(), 24.0f);
    frames(25 * 30 - 10);
    EXPECT_EQ(m.numberEliminate, 0);
    EXPECT_GE(m.getEliminateTime(), 0.0f);
    frames(10);
    EXPECT_EQ(m.numberEliminate, 1);
    EXPECT_FALSE(car(0)->activeSelf());
    EXPECT_TRUE(m.isEliminate);
    const float kept = tracker(0).remainingDistance;
    frames(1);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    EXPECT_EQ(GameData::rank, 6);
    EXPECT_EQ(tracker(0).remainingDistance, kept);
    EXPECT_EQ(game->carManager->orderInfo[5]->id, 0);
}

TEST_F(FinishRuleTest, EliminationLeavesThePlayerFirstWhenFiveAreOut) {
    race(GameData::ELIMINATION, 6);
    SinglePlayerCarManger& m = manager();
    // The player drives ahead of the field: to the front, past waypoint 0.
    reach(0, 0);
    reach(0, 1);
    for (int out = 1; out <= 5; ++out) {
        frames(25 * 30 + 2);
        EXPECT_EQ(m.numberEliminate, out);
        EXPECT_TRUE(car(0)->activeSelf());
        // Eliminated cars stay in the rows behind the driving ones.
        EXPECT_EQ(game->carManager->carDistance[0]->id, 0);
        if (Game::gameState != State::RUNNING) break;
    }
    EXPECT_TRUE(m.isEliminate);
    frames(1);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    EXPECT_EQ(GameData::rank, 1);
    EXPECT_LE(m.getEliminateTime(), GameData::timeBetweenEliminate);
    EXPECT_GE(m.getEliminateTime(), 0.0f);
    EXPECT_NEAR(game->stateTime, 5 * 25.0f, 0.2f);
}

TEST_F(FinishRuleTest, TheLastActiveCarIsFoundFromTheBackOfTheOrder) {
    race(GameData::CLASSIC, 3);
    frames(1);
    const std::vector<int> ids = {game->carManager->carDistance[0]->id, game->carManager->carDistance[1]->id,
                                  game->carManager->carDistance[2]->id};
    EXPECT_EQ(game->carManager->findLastOrderWithID(), car(ids[2])->getComponent<CarData>());
    car(ids[2])->setActive(false);
    EXPECT_EQ(game->carManager->findLastOrderWithID(), car(ids[1])->getComponent<CarData>());
    car(ids[1])->setActive(false);
    car(ids[0])->setActive(false);
    EXPECT_EQ(game->carManager->findLastOrderWithID(), nullptr);
}
