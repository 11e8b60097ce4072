/*
 * Drives cars through trigger pick-ups and checks who is credited, how much, and when the pick-up
 * disappears and returns. Each test places cars and items, starts the race, gives a car a velocity
 * and runs frames, so the credit comes from collisions and not from a direct call. The race must
 * be started after the cars exist, because it is handed their objects. Results are read from the
 * car's totals and from the item's collider and renderer, which are switched off while it is gone.
 */
#include "race/power_ups/item_controller.hpp"

#include "engine/physics/sphere_collider.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "tests/race/track/track_object_fixture.hpp"

using namespace vantorel;
using vantorel::testing::TrackObjectTest;

namespace {

// The name matters: the item's type follows from it, as the check against typeFromName shows.
// Collider and renderer are attached before the controller, so both already exist when it is
// added.
ItemController* makePickUp(const std::string& name, const glm::vec3& at) {
    engine::GameObject* go = engine::GameObject::create(name);
    go->transform().setPosition(at);
    auto* sphere = go->addComponent<engine::SphereCollider>();
    sphere->setRadius(1.2f);
    sphere->setIsTrigger(true);
    go->addComponent<engine::MeshRenderer>();
    return go->addComponent<ItemController>();
}

// True needs both parts on, so EXPECT_TRUE proves the item can be seen and hit, while a false
// result may come from either one. The item must have both components, since neither lookup is
// checked for null.
bool shown(const ItemController* item) {
    return item->getComponent<engine::SphereCollider>()->enabled() && item->getComponent<engine::MeshRenderer>()->enabled();
}

} // namespace

class ItemControllerTest : public TrackObjectTest {};

TEST_F(ItemControllerTest, ThePlayerTakesEachKindOnceWithAndWithoutItsBooster) {
    struct Case {
        const char* name;
        bool booster;
        float nitro;
        int coins;
    };
    const Case cases[] = {
        {"BlueNitro", false, 20, 0},   {"BlueNitro", true, 40, 0},   {"RedNitro", false, 40, 0},   {"RedNitro", true, 80, 0},
        {"GreenDollar", false, 0, 50}, {"GreenDollar", true, 0, 100}, {"GoldDollar", false, 0, 100}, {"GoldDollar", true, 0, 200},
        {"Canister", false, 20, 0},
    };
    for (const Case& c : cases) {
        reset();
        game = nullptr;
        GameData::isSinglePlayer = true;
        // Both boosters are switched together, so the rows also show that each one acts only on
        // its own kind: BlueNitro goes from 20 to 40 nitro and still gives 0 coins.
        GameData::IsDoubleNitro(c.booster);
        GameData::IsDoubleReward(c.booster);
        CarData* car = makeCar("Player", 0, 11, {0, 0, -8});
        ItemController* item = makePickUp(c.name, {0, 0, 0});
        startRace({&car->gameObject()});
        // Body and cabin reach the pick-up one after the other.
        bodyOf(car).setVelocity({0, 0, 10});
        frames(100);
        SCOPED_TRACE(std::string(c.name) + (c.booster ? " with booster" : ""));
        EXPECT_FLOAT_EQ(car->NitroBar(), c.nitro);
        EXPECT_FLOAT_EQ(car->NitroEarned(), c.nitro);
        // Counts credits, not amount: 1 even for the doubled 80, although two colliders of the car
        // pass through the trigger.
        EXPECT_EQ(car->TotalNumberNitroEarned(), c.nitro > 0 ? 1 : 0);
        EXPECT_EQ(car->TotalDollarEarned(), c.coins);
        if (c.nitro > 0) {
            EXPECT_EQ(car->LastNitroEarned(), static_cast<int>(c.nitro));
            EXPECT_GT(car->LastNitroEarnedTime(), 0.0f);
        } else {
            EXPECT_EQ(car->LastDollarEarned(), c.coins);
            EXPECT_GT(car->LastDollarEarnedTime(), 0.0f);
        }
        EXPECT_EQ(item->ItemType(), ItemController::typeFromName(c.name));
    }
}

TEST_F(ItemControllerTest, BothCollidersArrivingInOneStepStillTakeItOnce) {
    CarData* car = makeCar("Player", 0, 11, {0, -50, 0});
    ItemController* item = makePickUp("GoldDollar", {0, 0, 0});
    startRace({&car->gameObject()});
    frames(1);
    // Jumps from 50 below straight into the trigger, so body and cabin begin to overlap in the
    // same step. A credit per collider would give 200 instead of 100.
    car->transform().setPosition({0, -0.4f, 0.3f});
    frames(2);
    EXPECT_EQ(car->TotalDollarEarned(), 100);
    EXPECT_FALSE(shown(item));
}

TEST_F(ItemControllerTest, GoneForOneSecondOfGameTimeThenBack) {
    CarData* car = makeCar("Player", 0, 11, {0, 0, -4});
    ItemController* item = makePickUp("BlueNitro", {0, 0, 0});
    startRace({&car->gameObject()});
    bodyOf(car).setVelocity({0, 0, 40});
    // Stops in the first frame that hides the item, so the wait is counted from its start. The cap
    // of 20 ends the loop if the item is never taken.
    for (int i = 0; i < 20 && shown(item); ++i) frames(1);
    ASSERT_FALSE(shown(item));
    // Paused: the wait stands still.
    engine::Time::setTimeScale(0.0f);
    frames(100);
    EXPECT_FALSE(shown(item));
    engine::Time::setTimeScale(1.0f);
    // The item must still be gone after 45 running frames and back after 55; the 100 paused frames
    // count for nothing.
    frames(45);
    EXPECT_FALSE(shown(item));
    frames(10);
    EXPECT_TRUE(shown(item));
    // The car is long past when the item returns, so the bar holds one credit of 20.
    EXPECT_FLOAT_EQ(car->NitroBar(), 20.0f);
}

TEST_F(ItemControllerTest, OutsideTheRunningRaceItGivesNothingAndStaysShown) {
    for (Game::GAME_STATE state : {Game::GAME_STATE::START, Game::GAME_STATE::PRE_GAME_OVER, Game::GAME_STATE::PAUSE}) {
        reset();
        game = nullptr;
        CarData* car = makeCar("Player", 0, 11, {0, 0, -8});
        ItemController* item = makePickUp("RedNitro", {0, 0, 0});
        startRace({&car->gameObject()});
        // Set after startRace, so that this state is the one in force during the whole drive.
        Game::gameState = state;
        bodyOf(car).setVelocity({0, 0, 10});
        frames(60);
        EXPECT_FLOAT_EQ(car->NitroBar(), 0.0f) << Game::gameStateName(state);
        EXPECT_TRUE(shown(item)) << Game::gameStateName(state);
    }
}

TEST_F(ItemControllerTest, AnOpponentHidesItWithoutCreditAndThePoliceNeverTakesIt) {
    CarData* player = makeCar("Player", 0, 11, {50, 0, 0});
    CarData* opponent = makeCar("Opponent", 1, 12, {0, 0, -8});
    CarData* police = makeCar("Police", 10, 14, {10, 0, -8});
    ItemController* taken = makePickUp("GoldDollar", {0, 0, 0});
    ItemController* passed = makePickUp("GoldDollar", {10, 0, 0});
    startRace({&player->gameObject(), &opponent->gameObject()});
    bodyOf(opponent).setVelocity({0, 0, 10});
    bodyOf(police).setVelocity({0, 0, 10});
    // Short enough that the taken item cannot be back yet: the wait lasts more than 45 frames.
    frames(30);
    EXPECT_FALSE(shown(taken));
    EXPECT_TRUE(shown(passed));
    EXPECT_EQ(opponent->TotalDollarEarned(), 0);
    EXPECT_EQ(player->TotalDollarEarned(), 0);
    EXPECT_EQ(police->TotalDollarEarned(), 0);
}

TEST_F(ItemControllerTest, ACoinTotalNearTheLimitStaysInRange) {
    CarData* car = makeCar("Player", 0, 11, {0, 0, -8});
    // 2147483600 + 100 would be 2147483700, past the int maximum, so the total has to stop at
    // 2147483647.
    car->TotalDollarEarned(2147483600);
    makePickUp("GoldDollar", {0, 0, 0});
    startRace({&car->gameObject()});
    bodyOf(car).setVelocity({0, 0, 10});
    frames(60);
    EXPECT_EQ(car->TotalDollarEarned(), 2147483647);
}
