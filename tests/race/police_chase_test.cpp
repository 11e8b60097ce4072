// The police chase on scripted cars: spawn, catch, hold and release, move-ups and the give-up.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "data/game_data.hpp"
#include "engine/physics/rigidbody.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race/power_ups/police_prevent_power_up.hpp"
#include "race_fixture.hpp"

using namespace vantorel;

namespace {

class PoliceChaseTest : public vantorel::fixtures::RaceTest {
protected:
    // Police tests run as a time trial with one car, since a classic race never calls the police.
    void SetUp() override {
        GameData::numberPlayers = 1;
        GameData::selectedMode = GameData::TIME_TRIAL;
        // Waypoints every 50 m round the square, so that two waypoints back lies within 100 m.
        std::vector<glm::vec3> dense;
        // Each side stops one waypoint short of the corner, which the next side begins with, so
        // the 16 waypoints hold no duplicates.
        for (int i = 0; i < 4; ++i) dense.push_back({0, 1, 50.0f * i});
        for (int i = 0; i < 4; ++i) dense.push_back({50.0f * i, 1, 200});
        for (int i = 0; i < 4; ++i) dense.push_back({200, 1, 200 - 50.0f * i});
        for (int i = 0; i < 4; ++i) dense.push_back({200 - 50.0f * i, 1, 0});
        map->path[0] = path("Dense", dense);
    }

    void start() {
        startRace();
        // The catch freezes the player through its rigidbody's constraints, so the car needs one.
        // Being kinematic, it isn't moved by physics and stays where the tests expect it.
        player().rigidbody = car(0)->addComponent<engine::Rigidbody>();
        player().rigidbody->setIsKinematic(true);
        m().numberRespawn = 0;
    }

    BaseCarManager& m() { return *game->carManager; }
    CarData& player() { return *car(0)->getComponent<CarData>(); }
    engine::GameObject* police() { return m().police.get(); }
    glm::vec3 playerAt() { return car(0)->transform().position(); }
    // The police car at this distance behind the player (along -z).
    void policeAt(float metres) { police()->transform().setPosition(playerAt() - glm::vec3(0, 0, metres)); }
    // Fills the wanted bar and runs one frame, in which the car manager brings in the police car.
    // The move-up counter is then zeroed so tests count from a known start.
    void spawn() {
        player().WantedBar(100.0f);
        frames(1);
        ASSERT_NE(police(), nullptr);
        m().numberRespawn = 0;
    }
};

TEST_F(PoliceChaseTest, AFullWantedBarSpawnsThePoliceTwoWaypointsBehindAndClassicNever) {
    start();
    // Just below full: three frames later there is still no police car.
    player().WantedBar(99.9f);
    frames(3);
    EXPECT_EQ(police(), nullptr);

    player().WantedBar(100.0f);
    frames(1);
    ASSERT_NE(police(), nullptr);
    EXPECT_EQ(police()->name(), "Police");
    EXPECT_EQ(police()->layer(), BaseCarData::POLICE_CAR_LAYER);
    const CarData* data = police()->getComponent<CarData>();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->id, 10);
    EXPECT_TRUE(data->isPolice);
    EXPECT_FALSE(data->isPlayer);
    const glm::vec3 at = tracker(0).getPreviousWaypointPos(2);
    EXPECT_LT(glm::distance(police()->transform().position(), at), 1e-3f);
    EXPECT_EQ(m().numberRespawn, 0) << "within 100 m: not moved";
}

TEST_F(PoliceChaseTest, ClassicRacesHaveNoPolice) {
    // Replaces the mode chosen in SetUp, and has to come before the race starts.
    GameData::selectedMode = GameData::CLASSIC;
    start();
    player().WantedBar(100.0f);
    frames(5);
    EXPECT_EQ(police(), nullptr);
}

TEST_F(PoliceChaseTest, TheCaughtBarFillsWithinRangeAndFallsAtExactlyTwentyFiveMetres) {
    start();
    spawn();
    policeAt(25.0f); // d^2 = 625: out of range
    player().PoliceCaughtBar(50.0f);
    frames(1);
    // Out of range the bar loses 5 a second, so one frame takes 5 * kFrame off the 50.
    EXPECT_NEAR(player().PoliceCaughtBar(), 50.0f - 5.0f * kFrame, 1e-4f);
    policeAt(24.9f);
    frames(3);
    // In range, 24.9 m being 620.01 squared, it gains 15 a second, three times as fast as it
    // falls.
    EXPECT_NEAR(player().PoliceCaughtBar(), 50.0f - 5.0f * kFrame + 3 * 15.0f * kFrame, 1e-3f);
    EXPECT_FALSE(m().isPoliceCaught);
}

TEST_F(PoliceChaseTest, AFullBarInRangeCatchesHoldsForThreeSecondsThenReleases) {
    start();
    spawn();
    policeAt(10.0f);
    player().PoliceCaughtBar(100.0f);
    frames(1);
    EXPECT_EQ(police(), nullptr) << "the reference is emptied at once";
    // Two flags share this name: the car manager's lasts only while the player is held, the one in
    // GameData stays set for the rest of the race.
    EXPECT_TRUE(m().isPoliceCaught);
    EXPECT_TRUE(GameData::isPoliceCaught);
    EXPECT_EQ(player().WantedBar(), 0.0f);
    EXPECT_EQ(player().PoliceCaughtBar(), 0.0f);
    EXPECT_NE(player().rigidbody->constraints(), engine::RigidbodyConstraints::None);
    const float caughtAt = m().policeCaughtTime;
    EXPECT_NEAR(caughtAt, Game::sceneTime(), 1e-5f);

    // Nothing moves up or frees the player while held, even a stuck police car's request.
    m().respawnPoliceCar();
    EXPECT_TRUE(m().isPoliceCaught);
    while (Game::sceneTime() + kFrame < caughtAt + 3.0f - 1e-4f) frames(1);
    EXPECT_TRUE(m().isPoliceCaught);
    // The loop above stops about a frame short of three seconds, so these two frames pass the
    // release.
    frames(2);
    EXPECT_FALSE(m().isPoliceCaught);
    EXPECT_EQ(player().rigidbody->constraints(), engine::RigidbodyConstraints::None);
    EXPECT_TRUE(GameData::isPoliceCaught) << "the race still counts as caught";
}

TEST_F(PoliceChaseTest, APoliceCarLeftBehindIsMovedUpThreeTimesThenGivesUp) {
    start();
    spawn();
    // Exactly 100 m is still close enough; the loop below uses 100.01 m, which gets the car moved
    // up.
    policeAt(100.0f); // d^2 = 10000: not moved
    frames(1);
    EXPECT_EQ(m().numberRespawn, 0);
    // Both values are taken once, before the loop, because the player doesn't move and they hold
    // for all three move-ups.
    const glm::vec3 behind = tracker(0).getPreviousWaypointPos(2);
    const int current = map->path[0]->getPreviousWaypoint(tracker(0).nextWaypoint);
    CarData* policeData = police()->getComponent<CarData>();
    policeData->carController = std::make_unique<AICarController>(policeData); // scripted cars never start
    // A borrowed pointer: the police car's data owns the driver. It stays valid through the loop
    // because a move-up keeps the same car and driver.
    auto* driver = static_cast<AICarController*>(policeData->carController.get());
    for (int move = 1; move <= 3; ++move) {
        policeAt(100.01f);
        // The timer and the waypoint are set wrong on purpose before each move, so the checks
        // after the frame prove that the move-up rewrote both.
        police()->getComponent<CarData>()->stuckTime = 2.0f;
        driver->setNextWaypoint((current + 5) % 16); // a waypoint the moved-up car would have to turn back for
        frames(1);
        EXPECT_EQ(m().numberRespawn, move);
        EXPECT_LT(glm::distance(police()->transform().position(), behind), 1e-3f);
        EXPECT_EQ(police()->getComponent<CarData>()->stuckTime, 0.0f) << "the stuck timer starts again";
        EXPECT_EQ(driver->steering().nextWaypoint, current) << "it drives on from the player's waypoint";
    }
    // Both bars get a value first, so their zeros below come from the give-up. It clears them like
    // a catch does, but without holding the player.
    player().WantedBar(40.0f);
    player().PoliceCaughtBar(30.0f);
    m().respawnPoliceCar(); // the fourth request: stuck, say
    EXPECT_EQ(police(), nullptr);
    EXPECT_EQ(m().numberRespawn, 0);
    EXPECT_EQ(player().WantedBar(), 0.0f);
    EXPECT_EQ(player().PoliceCaughtBar(), 0.0f);
    EXPECT_FALSE(m().isPoliceCaught);
    m().respawnPoliceCar(); // without a police car: nothing
    EXPECT_EQ(m().numberRespawn, 0);
}

TEST_F(PoliceChaseTest, MoveUpsOutsideRunningDoNothingAndThePolicePreventPowerUpEndsTheChase) {
    start();
    spawn();
    // Set directly, with no frame in between, so only the state can make the request do nothing.
    Game::gameState = Game::GAME_STATE::PAUSE;
    m().respawnPoliceCar();
    EXPECT_EQ(m().numberRespawn, 0);
    Game::gameState = Game::GAME_STATE::RUNNING;

    // The power-up reaches the car manager through the car's driver.
    player().carController = std::make_unique<AICarController>(&player());
    PolicePreventPowerUp prevent(0);
    player().WantedBar(60.0f);
    // The police car is gone when this call returns; no frame is needed.
    prevent.usePowerUp(player());
    EXPECT_EQ(police(), nullptr);
    EXPECT_FALSE(m().isPoliceCaught);
    // While it runs, the bar cannot fill up to call them again.
    for (int i = 0; i < 30; ++i) {
        // From an empty bar, two rounds of 50 would be enough to call the police. The power-up's
        // update comes before the frame, so it pulls the bar down before the car manager looks at
        // it.
        player().WantedBar(player().WantedBar() + 50.0f);
        prevent.update(player(), kFrame);
        frames(1);
        EXPECT_EQ(police(), nullptr);
    }
}

} // namespace
