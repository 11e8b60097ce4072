#include "car_fixture.hpp"
#include "race/track/map.hpp"

using namespace vantorel;

// The player's car collects a check point (its own trigger rule) and the map brings the check
// points back each lap.
class CheckPointTest : public CarFixture {};

TEST_F(CheckPointTest, ACarOfTwoCollidersCountsACheckPointOncePerLap) {
    GameData::selectedMode = GameData::CHECK_POINT;
    CarData* car = makeCar();
    auto* cabin = engine::GameObject::create("Cabin");
    cabin->setLayer(car->gameObject().layer());
    cabin->transform().setParent(&car->transform(), false);
    cabin->transform().setLocalPosition({0, 0.8f, -0.5f});
    cabin->addComponent<engine::BoxCollider>()->setSize({1.6f, 0.6f, 2.0f});
    script(car);

    auto* checkPoint = engine::GameObject::create("CheckPoint0");
    checkPoint->setLayer(BaseCarData::CHECKPOINT_LAYER);
    checkPoint->transform().setPosition({0, 1, 40});
    auto* box = checkPoint->addComponent<engine::BoxCollider>();
    box->setSize({10, 5, 1});
    box->setIsTrigger(true);
    auto* map = engine::GameObject::create("Map")->addComponent<Map>();
    map->checkPointList.push_back(checkPoint);
    run();

    auto moveTo = [&](float z) {
        const glm::vec3 p = car->transform().position();
        car->transform().setPosition({p.x, p.y, z});
        car->rigidbody->setVelocity(glm::vec3(0.0f));
        frames(2);
    };
    // Body and cabin both inside in one step.
    moveTo(40.5f);
    EXPECT_EQ(car->TotalCheckPointEarned(), 1);
    EXPECT_FALSE(checkPoint->activeSelf());
    // The next lap: back again, and this time the body reaches it a step before the cabin.
    moveTo(0.0f);
    map->resetCheckPoint();
    EXPECT_TRUE(checkPoint->activeSelf());
    moveTo(37.9f);
    moveTo(39.5f);
    moveTo(41.0f);
    EXPECT_EQ(car->TotalCheckPointEarned(), 2);
}
