/*
 * Drives the race's state machine frame by frame through start, running, pause, the camera tour
 * after the finish and win or lose, checking state, time scale and race clock on the way. Tests of
 * the finish share one path: startRace, then finishNextFrame to place the player's car, then a
 * frame in which the finish is noticed and the state becomes PRE_GAME_OVER. State and rank are
 * static and are read or written directly, while the race clock and the camera mode belong to the
 * game object.
 */
#include "engine/core/time.hpp"
#include "engine/prefs/preference_store.hpp"
#include "race/car/base_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race_fixture.hpp"

using namespace vantorel;
using State = Game::GAME_STATE;

class GameTest : public fixtures::RaceTest {
protected:
    // Finishes the player's race this frame: one lap left to count, the car just past waypoint 0.
    void finishNextFrame() {
        // Only sets the scene: the finish is counted in the next frame the test runs, so the state
        // doesn't change until then.
        tracker(0).numberRaces = 0;
        tracker(0).nextWaypoint = 0;
        place(0, {0, 1, 3});
    }
};

TEST_F(GameTest, StartHoldsForThreeSecondsAndIgnoresPauseAndTheBackKey) {
    addGame();
    frames(1);
    EXPECT_EQ(Game::gameState, State::START);
    EXPECT_EQ(engine::Preferences::store().getInt("SHOW_AD", 0), 1);
    game->pauseGame();
    engine::Engine::sendApplicationPause(true);
    releaseKey(engine::KeyCode::Escape);
    // About 2.7 s, still short of the three-second hold; the ten frames further down carry the
    // clock past it.
    frames(80);
    EXPECT_EQ(Game::gameState, State::START);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(game->stateTime, 0.0f);
    frames(10); // past 3 s of scene clock
    EXPECT_EQ(Game::gameState, State::RUNNING);
}

TEST_F(GameTest, PauseOnlyFromRunningResumeOnlyFromPauseAndTheRaceClockStandsStill) {
    startRace();
    game->resumeGame(); // not paused: nothing
    EXPECT_EQ(Game::gameState, State::RUNNING);
    const float before = game->stateTime;
    frames(3);
    EXPECT_NEAR(game->stateTime - before, 3 * kFrame, 1e-5f);

    releaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(Game::gameState, State::PAUSE);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float paused = game->stateTime;
    // Frames go on running here, but at time scale 0 they add nothing to the race clock.
    frames(30);
    EXPECT_EQ(game->stateTime, paused);
    game->pauseGame(); // already paused: nothing
    EXPECT_EQ(Game::gameState, State::PAUSE);

    releaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(Game::gameState, State::RUNNING);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);

    engine::Engine::sendApplicationPause(true);
    EXPECT_EQ(Game::gameState, State::PAUSE);
    // Coming back to the application resumes the race, just as leaving it paused it.
    engine::Engine::sendApplicationPause(false);
    EXPECT_EQ(Game::gameState, State::RUNNING);
}

TEST_F(GameTest, TheFinishFrameStillCountsItsTimeAndItsBackKeyDoesNotPause) {
    startRace();
    const float before = game->stateTime;
    // Pressed a frame early so that the release can fall in the finish frame. Holding the key
    // doesn't pause, as the clock check shows: both the press frame and the finish frame are
    // counted.
    keys->keyDown(engine::KeyCode::Escape);
    frames(1);
    // The car crosses the line and the back key is released in the same frame.
    finishNextFrame();
    keys->keyUp(engine::KeyCode::Escape);
    frames(1);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    EXPECT_NEAR(game->stateTime - before, 2 * kFrame, 1e-5f);
    const float atFinish = game->stateTime;
    frames(10);
    EXPECT_EQ(game->stateTime, atFinish);
    // Every car has its result row, the player's car a computer driver.
    for (const auto& row : game->carManager->orderInfo) EXPECT_NE(row, nullptr);
}

TEST_F(GameTest, ASecondFinishDoesNothing) {
    startRace();
    finishNextFrame();
    frames(1);
    ASSERT_EQ(Game::gameState, State::PRE_GAME_OVER);
    const double from = game->from;
    // Lets the clock move on, so a repeated finish that set `from` anew would have a different
    // time to take.
    frames(2);
    game->preGameOver();
    EXPECT_EQ(game->from, from);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
}

TEST_F(GameTest, TheTourMovesAtOnceAndTwoPointsEndAfterFivePointNineSecondsInAWinForRankThree) {
    // The number of camera points sets the length of the tour: 5.9 s for two and 2.9 s for one, so
    // three seconds more for the second point.
    map->cameraPoint.resize(2);
    startRace();
    finishNextFrame();
    frames(1);
    ASSERT_EQ(Game::gameState, State::PRE_GAME_OVER);
    // Set after the finish frame, so it's this value that decides the result. Rank 3 wins here and
    // rank 4 loses in the next test.
    GameData::rank = 3;
    frames(1);
    // lastChangeCam was 0: the first tour frame already moved to point 0.
    EXPECT_EQ(game->camMode, 0);
    // Together with the frame before, about 5.7 s, just short of the end; ten more frames make
    // about 6.03 s.
    frames(170);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    frames(10);
    EXPECT_EQ(Game::gameState, State::WIN);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The back key leaves for the main menu with time running again.
    releaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(GameTest, OnePointEndsTheTourAfterTwoPointNineSecondsAndRankFourLoses) {
    map->cameraPoint.resize(1);
    startRace();
    finishNextFrame();
    frames(1);
    ASSERT_EQ(Game::gameState, State::PRE_GAME_OVER);
    GameData::rank = 4;
    // About 2.8 s, still touring; the next ten frames pass 2.9 s.
    frames(84);
    EXPECT_EQ(Game::gameState, State::PRE_GAME_OVER);
    frames(10);
    EXPECT_EQ(Game::gameState, State::LOSE);
    frames(100); // no way back inside the scene
    EXPECT_EQ(Game::gameState, State::LOSE);
}

TEST_F(GameTest, TheFlyByRoutineGoesOnToTheNextPointHalfASecondLater) {
    startRace();
    finishNextFrame();
    // The first frame finishes the race, the second starts the tour at point 0.
    frames(2);
    EXPECT_EQ(game->camMode, 0);
    frames(16); // 0.5 s of scaled time
    EXPECT_EQ(game->camMode, 1);
}

TEST_F(GameTest, AfterTheHandOverThePlayersDriverIsTheCarsComputerDriver) {
    startRace();
    finishNextFrame();
    frames(1);
    ASSERT_EQ(Game::gameState, State::PRE_GAME_OVER);
    CarData* data = car(0)->getComponent<CarData>();
    BaseCarController* driver = game->carManager->MainPlayer();
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(driver, data->CarController());
    EXPECT_EQ(driver->carData, data);
}

TEST_F(GameTest, ANetworkedRaceSpawnsNothingAndStaysInInit) {
    // Both flags have to be set before the game is added, since they decide which car manager it
    // gets.
    GameData::isSinglePlayer = false;
    GameData::isWifiMode = false;
    addGame();
    frames(1);
    EXPECT_EQ(Game::gameState, State::INIT);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_NE(dynamic_cast<MultiplayerCarManager*>(game->carManager.get()), nullptr);
    for (engine::GameObject* car : game->carManager->player) EXPECT_EQ(car, nullptr);
    // The clock is started by hand so that a stopped clock can't be the reason for staying in
    // INIT. 120 frames are about 4 s, longer than the hold that starts a single-player race.
    engine::Time::setTimeScale(1.0f);
    frames(120);
    EXPECT_EQ(Game::gameState, State::INIT);
    EXPECT_EQ(game->stateTime, 0.0f);
}
