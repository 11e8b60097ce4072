/*
 * Runs small physics scenes in which cars hit cones and finish letters, then checks the blast, the
 * player's counters and the delayed removal. Each prop reports its first hit through
 * IsCollision(), and from then on a timer runs until its object is destroyed. The tests count
 * frames of 0.02 s from that hit, and they watch the object through a Ref because the raw
 * controller pointer dangles after the removal. Layers decide what a hit means, so the layer
 * numbers given to cars and boxes matter.
 */
#include "race/track/obstacle_controller.hpp"

#include <glm/geometric.hpp>

#include "engine/core/ref.hpp"
#include "engine/physics/collision.hpp"
#include "race/track/finish_text_controller.hpp"
#include "track_object_fixture.hpp"

using namespace vantorel;
using vantorel::testing::TrackObjectTest;

namespace {

// A traffic cone's body resting on the ground.
template <class Controller>
Controller* makeProp(const std::string& name, const glm::vec3& at, float mass, int layer = 8) {
    // The box is 1 m high and centred on the object, so a prop placed at y = 0.5 stands exactly on
    // ground at y = 0.
    engine::GameObject* go = engine::GameObject::create(name);
    go->setLayer(layer);
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->setSize({0.8f, 1.0f, 0.8f});
    go->addComponent<engine::Rigidbody>()->setMass(mass);
    return go->addComponent<Controller>();
}

// A body without gravity that starts at rest, so any speed it shows was given to it by something
// else.
engine::Rigidbody* plainBody(const glm::vec3& at) {
    engine::GameObject* go = engine::GameObject::create("Bystander");
    go->transform().setPosition(at);
    go->addComponent<engine::BoxCollider>()->setSize({1, 1, 1});
    auto* body = go->addComponent<engine::Rigidbody>();
    body->setMass(100.0f);
    body->setUseGravity(false);
    return body;
}

// The component's object must carry a Rigidbody.
float speedOf(const engine::Component* c) { return glm::length(c->getComponent<engine::Rigidbody>()->velocity()); }

} // namespace

class ObstacleControllerTest : public TrackObjectTest {};

TEST_F(ObstacleControllerTest, ThePlayersHitBlowsItAwayCountsOnceAndRemovesItAfterThreeSeconds) {
    staticBox("Road", 9, {0, -0.5f, 0}, {60, 1, 60});
    // The car has no gravity and its underside is 5 cm above the road, so it glides without
    // touching it. Its front is 3.6 m short of the cone, which takes about 9 frames at 20 m/s.
    CarData* car = makeCar("Player", 0, 11, {0, 0.55f, -6});
    auto* cone = makeProp<ObstacleController>("Obstacle", {0, 0.5f, 0}, 40.0f);
    engine::Ref<engine::GameObject> coneObject(&cone->gameObject());
    startRace({&car->gameObject()});
    frames(5);
    EXPECT_FALSE(cone->IsCollision()) << "resting on the ground keeps it armed";
    bodyOf(car).setVelocity({0, 0, 20});
    int hitFrame = -1;
    for (int i = 0; i < 40 && hitFrame < 0; ++i) {
        frames(1);
        if (cone->IsCollision()) hitFrame = i;
    }
    ASSERT_GE(hitFrame, 0);
    // One more frame lets the push from the hit show up in the velocity.
    frames(1);
    EXPECT_EQ(car->TotalObstacleCollision(), 1);
    EXPECT_FLOAT_EQ(car->WantedBar(), 3.0f);
    EXPECT_FLOAT_EQ(car->NitroBar(), 3.0f);
    // 2500 x 40 kg against 40 kg: it flies.
    EXPECT_GT(speedOf(cone), 20.0f);

    // A second car within the 3 s gets no count.
    engine::Collision again;
    // Calls the contact handler by hand, so the result does not depend on the physics producing a
    // second contact.
    again.gameObject = &car->gameObject();
    cone->onCollisionEnter(again);
    EXPECT_EQ(car->TotalObstacleCollision(), 1);

    // With the frame already run after the hit this makes 141 frames or 2.82 s. The next 10 bring
    // it to 3.02 s, just past the limit.
    frames(140);
    EXPECT_TRUE(coneObject) << "still there before 3 s";
    frames(10);
    EXPECT_FALSE(coneObject) << "gone after 3 s";
}

TEST_F(ObstacleControllerTest, AnOpponentOrPoliceHitBlowsItButCountsNothing) {
    for (int layer : {12, 14}) {
        reset();
        // reset() is static and cannot clear this member. A stale pointer would make startRace()
        // skip creating a new Game.
        game = nullptr;
        CarData* player = makeCar("Player", 0, 11, {40, 0, 0});
        CarData* other = makeCar("Other", layer == 12 ? 1 : 10, layer, {0, 0.5f, -6});
        auto* cone = makeProp<ObstacleController>("Obstacle", {0, 0.5f, 0}, 40.0f);
        // There is no road in this scene, so gravity would drop the cone out of the car's path.
        cone->getComponent<engine::Rigidbody>()->setUseGravity(false);
        startRace({&player->gameObject(), &other->gameObject()});
        bodyOf(other).setVelocity({0, 0, 20});
        frames(30);
        EXPECT_TRUE(cone->IsCollision()) << layer;
        EXPECT_GT(speedOf(cone), 20.0f) << layer;
        EXPECT_EQ(other->TotalObstacleCollision(), 0) << layer;
        EXPECT_EQ(player->TotalObstacleCollision(), 0) << layer;
        EXPECT_FLOAT_EQ(other->WantedBar(), 0.0f) << layer;
    }
}

// No race is started here, so this path has to work without a running Game.
TEST_F(ObstacleControllerTest, TouchingAnythingButTheGroundRemovesItAfterOneSecondWithoutABlast) {
    staticBox("Wall", 10, {0, -0.5f, 0}, {20, 1, 20});
    // The cone starts 10 cm above the box and falls onto it within the 30 frames allowed below.
    auto* cone = makeProp<ObstacleController>("Obstacle", {0, 0.6f, 0}, 40.0f);
    engine::Ref<engine::GameObject> coneObject(&cone->gameObject());
    int frame = 0;
    while (!cone->IsCollision() && frame++ < 30) frames(1);
    ASSERT_TRUE(cone->IsCollision());
    frames(1);
    EXPECT_LT(speedOf(cone), 2.0f);
    // 45 frames after the contact are 0.9 s, and 10 more make 1.1 s, so the two checks enclose the
    // one second.
    frames(44);
    EXPECT_TRUE(coneObject);
    frames(10);
    EXPECT_FALSE(coneObject);
}

TEST_F(ObstacleControllerTest, AnExplosionPushesABodyOfSeveralCollidersOnce) {
    // Two identical cars: one pushed by the blast, the other by exactly one explosion force.
    CarData* blasted = makeCar("Blasted", 1, 12, {0, 0, 3});
    // Stands at the same offset from its own blast centre as the first car, and far enough away to
    // be out of that car's blast.
    CarData* reference = makeCar("Reference", 2, 12, {100, 0, 3});
    frames(1);
    explodeAround({0, 0, 0}, 5.0f, 100000.0f, 10.0f);
    // A blast that pushed once per collider would hit the first car twice, for body and cabin, and
    // the velocities would differ.
    bodyOf(reference).addExplosionForce(100000.0f, {100, 0, 0}, 5.0f, 10.0f);
    frames(1);
    const glm::vec3 a = bodyOf(blasted).velocity(), b = bodyOf(reference).velocity();
    // Rules out a match between two cars that did not move at all.
    EXPECT_GT(glm::length(b), 0.1f);
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

class FinishTextControllerTest : public TrackObjectTest {};

TEST_F(FinishTextControllerTest, ThePlayerSmashesALetterWithABlastAnOpponentOnlyKnocksItOver) {
    struct Case {
        int layer;
        bool blast;
    };
    for (const Case c : {Case{11, true}, Case{12, false}}) {
        reset();
        game = nullptr;
        CarData* player = makeCar("Player", 0, 11, {40, 0, 0});
        CarData* hitter = c.layer == 11 ? player : makeCar("Opponent", 1, 12, {0, 0, -6});
        // The player is the hitter in this case, so it is moved from its place out of the way to
        // the start of the run-up.
        if (c.layer == 11) hitter->transform().setPosition({0, 0, -6});
        auto* letter = makeProp<FinishTextController>("LetterF", {0, 0, 0}, 100.0f, 0);
        letter->getComponent<engine::Rigidbody>()->setUseGravity(false);
        // A bystander in reach of a blast.
        engine::Rigidbody* bystander = plainBody({8, 0, 0});
        engine::Ref<engine::GameObject> letterObject(&letter->gameObject());
        startRace({&player->gameObject()});
        bodyOf(hitter).setVelocity({0, 0, 20});
        int frame = 0;
        while (!letter->IsCollision() && frame++ < 30) frames(1);
        ASSERT_TRUE(letter->IsCollision()) << c.layer;
        frames(1);
        // The bystander is 8 m to the side of the hitter's path, so a speed above 1 can come from
        // a blast but not from a touch.
        EXPECT_EQ(speedOf(bystander) > 1.0f, c.blast) << c.layer;
        // Both kinds of hit lead to the same removal after 3 s; the blast is the sole difference.
        frames(140);
        EXPECT_TRUE(letterObject) << c.layer;
        frames(10);
        EXPECT_FALSE(letterObject) << c.layer;
    }
}
