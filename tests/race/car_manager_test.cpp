/*
 * Builds small races and checks how the car manager places, names, ranks and respawns cars, and
 * how waypoint changes reach the drivers. A test calls spawn, which fills the GameData statics
 * before adding the game and leaves the race in START; tests of running behaviour then step 95
 * frames to reach RUNNING. Ranking tests write the distance rows or the trackers, run a sort or a
 * frame step, and read the rows back. Much of the state is static, so loops that build several
 * races reset the game and remove the old cars on each pass.
 */
#include <algorithm>
#include <set>

#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/random.hpp"
#include "race/drivers/ai_car_controller.hpp"
#include "race/base_car_manager.hpp"
#include "race/game.hpp"
#include "race/track/path_changing_controller.hpp"
#include "race/drivers/player_car_controller.hpp"
#include "race_fixture.hpp"

using namespace vantorel;
using State = Game::GAME_STATE;

class CarManagerTest : public fixtures::RaceTest {
protected:
    // The car count and the booster go into GameData first, because the race is built from them.
    // The ASSERT returns from spawn alone, so after a failure here the calling test still goes on.
    void spawn(int cars, bool startFirst) {
        GameData::isSinglePlayer = true;
        GameData::numberPlayers = cars;
        GameData::IsStartFirst(startFirst);
        addGame();
        frames(1);
        ASSERT_EQ(Game::gameState, State::START);
    }
    glm::vec3 spawnPos(int k) const { return map->spawnPointsList[static_cast<std::size_t>(k)]->position(); }
    // Puts the rows back in car id order, so an earlier sort has no effect on the next case. The
    // sort moves contents between rows, which is why id and carData are rewritten along with the
    // distance. There must be a row and a car for each entry of d.
    void setDistances(const std::vector<float>& d) {
        for (std::size_t i = 0; i < d.size(); ++i) {
            game->carManager->carDistance[i]->id = static_cast<int>(i);
            game->carManager->carDistance[i]->distance = d[i];
            game->carManager->carDistance[i]->carData = car(static_cast<int>(i))->getComponent<CarData>();
        }
    }
    // After updatePosition these are the car ids from first place to last.
    std::vector<int> rowIds() const {
        std::vector<int> ids;
        for (const auto& row : game->carManager->carDistance) ids.push_back(row->id);
        return ids;
    }
};

TEST_F(CarManagerTest, GridSlotsWithAndWithoutTheStartFirstBooster) {
    struct Case {
        int cars;
        bool startFirst;
        std::vector<int> slots; // spawn point of each race car id
    };
    // With the booster the player takes spawn point 5 and each opponent moves up one, so car 1
    // stands on point 0. Point 5 is fixed and not the last one in use: with 4 cars the player
    // still gets 5, and point 3 stays empty.
    for (const Case& c : {Case{6, false, {0, 1, 2, 3, 4, 5}}, Case{6, true, {5, 0, 1, 2, 3, 4}}, Case{4, true, {5, 0, 1, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.cars << " cars, start first " << c.startFirst);
        Game::resetForTests();
        spawn(c.cars, c.startFirst);
        ASSERT_EQ(game->carManager->numberCars(), c.cars);
        for (int id = 0; id < c.cars; ++id) {
            const glm::vec3 p = car(id)->transform().position();
            // Frozen bodies may settle; the scripted cars have none and stay where they were put.
            EXPECT_NEAR(glm::distance(p, spawnPos(c.slots[static_cast<std::size_t>(id)])), 0.0f, 1e-4f) << "car " << id;
        }
        // The player keeps its model's layer and is called "Player"; opponents are on layer 12.
        EXPECT_EQ(car(0)->name(), "Player");
        EXPECT_EQ(car(0)->layer(), BaseCarData::PLAYER_CAR_LAYER);
        for (int id = 1; id < c.cars; ++id) {
            EXPECT_EQ(car(id)->layer(), BaseCarData::ENEMY_CAR_LAYER);
            EXPECT_FALSE(car(id)->getComponent<CarData>()->isPlayer);
            EXPECT_EQ(car(id)->getComponent<CarData>()->id, id);
        }
        // The game is switched off before its cars go, and a frame passes before the next case
        // spawns, so that the cases do not share a scene.
        gameObject->setActive(false);
        for (engine::GameObject* go : game->carManager->player) engine::GameObject::destroy(go);
        engine::GameObject::destroy(gameObject);
        frames(1);
    }
}

TEST_F(CarManagerTest, OpponentsDriveDistinctModelsOtherThanThePlayersOverManySeeds) {
    ProfileManager::init();
    ProfileManager::userProfile->SelectedCar(4);
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        // Seeded before the spawn that draws the models, so each of the 40 races can be repeated
        // exactly.
        engine::Random::seed(seed);
        Game::resetForTests();
        spawn(6, false);
        const auto& ids = BaseCarManager::carID;
        EXPECT_EQ(ids[0], 4);
        // A set drops duplicates, so five entries from five opponent slots mean that no model was
        // drawn twice.
        std::set<int> opponents(ids.begin() + 1, ids.end());
        EXPECT_EQ(opponents.size(), 5u);
        EXPECT_FALSE(opponents.count(4));
        seen.insert(opponents.begin(), opponents.end());
        for (engine::GameObject* go : game->carManager->player) engine::GameObject::destroy(go);
        engine::GameObject::destroy(gameObject);
        frames(1);
    }
    // Every other model, the police model included, turns up.
    EXPECT_EQ(seen.size(), 14u);
}

TEST_F(CarManagerTest, LobbyNamesNameTheOpponentsByTheirSlot) {
    // Set before the spawn, since the cars take their names while the race is built. Entry 0 goes
    // unused for the car's name, as the player's car is called "Player".
    LobbyNames::fakePlayerName = {"zero", "one", "two", "three", "four", "five"};
    spawn(6, false);
    for (int k = 1; k < 6; ++k) {
        EXPECT_EQ(BaseCarManager::playerName[static_cast<std::size_t>(k)], LobbyNames::fakePlayerName[static_cast<std::size_t>(k)]);
        EXPECT_EQ(car(k)->name(), LobbyNames::fakePlayerName[static_cast<std::size_t>(k)]);
    }
    LobbyNames::resetForTests();
}

// The lookup has to follow two changes: another car in slot 0, and another CarData on the same
// car. A pointer kept from an earlier call would fail one of the steps below.
TEST_F(CarManagerTest, ThePlayersCarDataFollowsTheCarInTheSlotAndItsComponent) {
    spawn(3, false);
    BaseCarManager& manager = *game->carManager;
    engine::GameObject* second = car(1);
    engine::GameObject* third = car(2);
    EXPECT_EQ(manager.playerCarData(), car(0)->getComponent<CarData>());
    manager.player[0] = third;
    EXPECT_EQ(manager.playerCarData(), third->getComponent<CarData>());
    manager.player[0] = second;
    engine::GameObject::destroy(second->getComponent<CarData>());
    frames(1);
    EXPECT_EQ(manager.playerCarData(), nullptr);
    // No frame runs between adding the component and asking for it, so the new one must be found
    // at once.
    CarData* added = second->addComponent<CarData>();
    EXPECT_EQ(manager.playerCarData(), added);
    manager.player[0] = nullptr;
    EXPECT_EQ(manager.playerCarData(), nullptr);
}

TEST_F(CarManagerTest, TheExchangeSortOrdersByRemainingDistanceAndNeverSwapsEqualRows) {
    spawn(4, false);
    struct Case {
        std::vector<float> distances;
        std::vector<int> ids;
    };
    // The second case tells this sort from a stable one. For 5, 5, 1, 9 the equal first two rows
    // stay put, then row 0 swaps with row 2, giving cars 2, 1, 0; a stable sort would give 2, 0,
    // 1. Negative distances sort below zero like any other number, so -2 leads in the last case.
    for (const Case& c : {Case{{30, 10, 20, 40}, {1, 2, 0, 3}}, Case{{5, 5, 1, 9}, {2, 1, 0, 3}}, Case{{7, 7, 7, 7}, {0, 1, 2, 3}},
                          Case{{-1, 3, -2, 0}, {2, 0, 3, 1}}}) {
        setDistances(c.distances);
        game->carManager->updatePosition();
        EXPECT_EQ(rowIds(), c.ids);
        // Contents moved, not the rows: each row still carries its car's data.
        for (const auto& row : game->carManager->carDistance)
            EXPECT_EQ(row->carData, car(row->id)->getComponent<CarData>());
    }
    // The last case left the rows as 2, 0, 3, 1, so car 1 is in the fourth row; places count from
    // 1.
    EXPECT_EQ(game->carManager->getOrder(1), 4);
    EXPECT_EQ(game->carManager->getOrder(9), 4); // no such row: the number of rows
}

TEST_F(CarManagerTest, TheFrameStepShowsLastFramesPlacesOverOpponentsOnlyAndTheFinishHidesThem) {
    spawn(3, false);
    // Gives the index of the first active digit, which is the place minus one, or -1 when the car
    // shows none.
    auto digitShown = [&](int id) {
        const auto* marker = car(id)->getComponent<OrderNumberController>();
        for (std::size_t d = 0; d < marker->orderNumber.size(); ++d)
            if (marker->orderNumber[d]->activeSelf()) return static_cast<int>(d);
        return -1;
    };
    // Remaining distances of 300, 200 and 100 put the cars in exactly the reverse of their id
    // order, so old and new places differ for cars 0 and 2.
    for (int id = 0; id < 3; ++id) tracker(id).remainingDistance = 300.0f - 100.0f * id;
    game->carManager->Update();
    EXPECT_EQ(digitShown(0), -1);
    EXPECT_EQ(rowIds(), (std::vector<int>{2, 1, 0}));
    // Markers follow the rows as sorted in the previous step.
    EXPECT_EQ(digitShown(2), 2);
    game->carManager->Update();
    EXPECT_EQ(digitShown(0), -1);
    EXPECT_EQ(digitShown(2), 0);
    EXPECT_EQ(digitShown(1), 1);
    game->carManager->preGameOver();
    EXPECT_EQ(digitShown(1), -1);
    EXPECT_EQ(digitShown(2), -1);
}

TEST_F(CarManagerTest, ResultRowsGoByPlace) {
    spawn(3, false);
    // Written after the spawn, so "me" in the rows below shows that names are read when the
    // results are made.
    BaseCarManager::playerName = {"me", "b", "c"};
    // Car 1 leads with -3, then car 2 with 10, then car 0 with 50.
    setDistances({50, -3, 10});
    game->carManager->updatePosition();
    game->carManager->preGameOver();
    const auto& rows = game->carManager->orderInfo;
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->id, 1);
    EXPECT_EQ(rows[1]->id, 2);
    EXPECT_EQ(rows[2]->id, 0);
    EXPECT_EQ(rows[2]->playerName, "me");
    EXPECT_EQ(rows[0]->carID, BaseCarManager::carID[1]);
    EXPECT_EQ(rows[1]->ToString(), "2_" + std::to_string(BaseCarManager::carID[2]) + "_c");
    EXPECT_EQ(game->carManager->getCarID(2), BaseCarManager::carID[2]);
    EXPECT_EQ(game->carManager->getCarID(7), 0);
}

TEST_F(CarManagerTest, TheReleaseLiftsAndFacesEveryCarDownTheSegmentIntoWaypointZero) {
    spawn(2, false);
    // A factor other than 1 is set during START, so that the last check can see the release put it
    // back to 1.
    car(0)->getComponent<CarData>()->InitialAccelerationFactor(2.0f);
    const glm::vec3 before = car(1)->transform().position();
    frames(95);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    const glm::vec3 after = car(1)->transform().position();
    EXPECT_NEAR(after.y - before.y, 1.1f, 1e-4f);
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    // A dot product above 0.999 allows the heading to be off by about 2.5 degrees.
    EXPECT_GT(glm::dot(car(1)->transform().forward(), glm::vec3(-1, 0, 0)), 0.999f);
    EXPECT_EQ(car(0)->getComponent<CarData>()->CurrentAccelerationFactor(), 1.0f);
}

TEST_F(CarManagerTest, RespawnsPutCarsOnTheirCurrentWaypointOnlyWhileRunningAndNotCaught) {
    spawn(2, false);
    tracker(0).nextWaypoint = 2;
    tracker(1).nextWaypoint = 3;
    const glm::vec3 away{500, 1, 500};
    place(0, away);
    place(1, away);
    game->carManager->respawnPlayerCar(); // START: nothing
    game->carManager->respawnEnemyCar(1);
    EXPECT_EQ(car(0)->transform().position(), away);
    EXPECT_EQ(car(1)->transform().position(), away);

    frames(95);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    // Set again because the trackers and cars may have moved on during the 95 frames.
    tracker(0).nextWaypoint = 2;
    tracker(1).nextWaypoint = 3;
    place(0, away);
    place(1, away);
    game->carManager->isPoliceCaught = true;
    game->carManager->respawnPlayerCar();
    EXPECT_EQ(car(0)->transform().position(), away);
    game->carManager->isPoliceCaught = false;
    game->carManager->respawnPlayerCar();
    // The car goes to the waypoint before its next one and faces the next. With nextWaypoint 2 it
    // stands on waypoint 1 at (0, 1, 200) and looks along +x to waypoint 2 at (200, 1, 200).
    EXPECT_NEAR(glm::distance(car(0)->transform().position(), glm::vec3(0, 1, 200)), 0.0f, 1e-4f);
    EXPECT_GT(glm::dot(car(0)->transform().forward(), glm::vec3(1, 0, 0)), 0.999f);
    game->carManager->respawnEnemyCar(1);
    EXPECT_NEAR(glm::distance(car(1)->transform().position(), glm::vec3(200, 1, 200)), 0.0f, 1e-4f);
    game->carManager->respawnEnemyCar(6); // no such car: nothing
}

// A driver keeps its own waypoint; the tracker's moves (a respawn, a shortcut gate) must reach it,
// or the car chases a waypoint behind it for good.
TEST_F(CarManagerTest, DriversSteerForTheirTrackersWaypointAfterRespawnsAndPathChanges) {
    spawn(2, false);
    frames(95);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    CarData* playerData = car(0)->getComponent<CarData>();
    CarData* enemyData = car(1)->getComponent<CarData>();
    // Gives each car a real driver whose waypoint can be compared with its tracker's; the
    // assignment destroys the driver held before.
    playerData->carController = std::make_unique<PlayerCarController>(playerData);
    enemyData->carController = std::make_unique<AICarController>(enemyData);
    // Takes the CarData and not the driver, because changeController may replace the driver
    // object. A driver that is not a PlayerCarController must be an AICarController, as the second
    // cast is dereferenced unchecked.
    auto waypointOf = [](CarData* data) {
        if (auto* p = dynamic_cast<PlayerCarController*>(data->CarController())) return p->steering().nextWaypoint;
        return dynamic_cast<AICarController*>(data->CarController())->steering().nextWaypoint;
    };

    tracker(0).nextWaypoint = 2;
    game->carManager->respawnPlayerCar();
    EXPECT_EQ(waypointOf(playerData), 2);
    tracker(1).nextWaypoint = 3;
    game->carManager->respawnEnemyCar(1);
    EXPECT_EQ(waypointOf(enemyData), 3);

    // The gate leads from main loop waypoint 1 onto path 1, which rejoins the loop at waypoint 3.
    auto* entry = engine::GameObject::create("ShortcutEntry")->addComponent<PathChangingController>();
    entry->subPathID = 1;
    entry->inWaypointID = 1;
    entry->outWaypointID = 3;
    game->carManager->changePath(GameData::OUT_IN, entry, 0);
    EXPECT_EQ(waypointOf(playerData), 3) << "on the shortcut: where it rejoins the main loop";
    game->carManager->respawnPlayerCar();
    EXPECT_EQ(waypointOf(playerData), 3) << "respawned on the shortcut";
    game->carManager->changePath(GameData::OUT_OUT, entry, 0);
    EXPECT_EQ(waypointOf(playerData), 1) << "backed out of the entry gate";

    // The finish hand-over on a shortcut starts from the rejoining waypoint too.
    game->carManager->changePath(GameData::OUT_IN, entry, 0);
    playerData->changeController();
    EXPECT_EQ(waypointOf(playerData), 3);
}

// Auto-steer cannot drive a shortcut's own road; a car stuck on one and put back there would be
// stuck again for good. Put back, it goes on along the main loop from where the shortcut left it.
TEST_F(CarManagerTest, AnAutoSteeredCarPutBackOnAShortcutGoesBackToTheMainLoop) {
    spawn(1, false);
    frames(95);
    ASSERT_EQ(Game::gameState, State::RUNNING);
    auto* entry = engine::GameObject::create("ShortcutEntry")->addComponent<PathChangingController>();
    entry->subPathID = 1;
    entry->inWaypointID = 1;
    entry->outWaypointID = 3;
    // Each pass goes through the gate again, so the second starts on the shortcut although the
    // first respawned the car.
    for (const bool autoSteer : {false, true}) {
        SCOPED_TRACE(autoSteer ? "auto-steer" : "the player steering");
        GameData::IsAutoSteer(autoSteer);
        game->carManager->changePath(GameData::OUT_IN, entry, 0);
        tracker(0).nextWaypoint = 2; // the shortcut's last waypoint
        game->carManager->respawnPlayerCar();
        if (autoSteer) {
            EXPECT_EQ(tracker(0).currentPath(), map->path[0]);
            // The next waypoint is the gate's inWaypointID, 1, so the car stands on the one before
            // it, waypoint 0 at (0, 1, 0). Without auto-steer it stays on path 1, at the waypoint
            // before the shortcut's last.
            EXPECT_EQ(tracker(0).nextWaypoint, 1);
            EXPECT_NEAR(glm::distance(car(0)->transform().position(), glm::vec3(0, 1, 0)), 0.0f, 1e-4f);
        } else {
            EXPECT_EQ(tracker(0).currentPath(), map->path[1]);
            EXPECT_NEAR(glm::distance(car(0)->transform().position(), glm::vec3(100, 1, 150)), 0.0f, 1e-4f);
        }
    }
}
