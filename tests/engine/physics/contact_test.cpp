#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/maths.hpp"
#include "physics_fixture.hpp"

using namespace engine;

namespace {
int count(const std::vector<std::string>& log, const std::string& line) {
    return static_cast<int>(std::count(log.begin(), log.end(), line));
}
// An absent line gives -1, which is below any real index, so the order checks need the separate
// count checks to prove that both lines exist.
int firstIndex(const std::vector<std::string>& log, const std::string& line) {
    auto it = std::find(log.begin(), log.end(), line);
    return it == log.end() ? -1 : static_cast<int>(it - log.begin());
}
} // namespace

class ContactTest : public PhysicsTest {};

TEST_F(ContactTest, EnterThenStayEveryStepThenExitOnceBothSides) {
    std::vector<std::string> log;
    floorBox()->addComponent<ContactRecorder>()->log = &log;
    Rigidbody* b = ball("Ball", {0, 0.6f, 0});
    b->gameObject().addComponent<ContactRecorder>()->log = &log;

    // The ball's underside starts 0.1 m above the floor and needs about 0.14 s, or seven frames,
    // to land. That leaves a little over 20 of the 30 frames for stay calls.
    frames(30);
    EXPECT_EQ(count(log, "Ball enter:Floor"), 1);
    EXPECT_EQ(count(log, "Floor enter:Ball"), 1);
    EXPECT_GT(count(log, "Ball stay:Floor"), 20);
    EXPECT_LT(firstIndex(log, "Ball enter:Floor"), firstIndex(log, "Ball stay:Floor"));
    EXPECT_EQ(count(log, "Ball exit:Floor"), 0);

    // Lifted by code: the body teleports, and the contact ends.
    log.clear();
    b->transform().setPosition({0, 5, 0});
    frames(1);
    EXPECT_EQ(count(log, "Ball exit:Floor"), 1);
    EXPECT_EQ(count(log, "Floor exit:Ball"), 1);
    EXPECT_EQ(count(log, "Ball stay:Floor"), 0);
    // One frame of falling costs only millimetres, so a lower height would mean the old simulated
    // pose had overwritten the teleport.
    EXPECT_GT(b->transform().position().y, 4.5f);
}

TEST_F(ContactTest, CollisionCarriesOtherColliderItsLayerBodyObjectAndPoints) {
    floorBox()->setLayer(9);
    auto* car = GameObject::create("Car");
    // Floor, car and bumper get layers 9, 11 and 12, so each layer check below identifies exactly
    // one object.
    car->setLayer(11);
    car->transform().setPosition({0, 0.6f, 0});
    auto* part = GameObject::create("Bumper");
    part->setLayer(12);
    part->transform().setParent(&car->transform(), false);
    part->addComponent<BoxCollider>()->setSize({1, 1, 1});
    auto* body = car->addComponent<Rigidbody>();
    auto* onBody = car->addComponent<ContactRecorder>();
    auto* onPart = part->addComponent<ContactRecorder>();
    auto* floorRec = GameObject::find("Floor")->addComponent<ContactRecorder>();

    body->setVelocity({0, -2, 0});
    frames(10);
    // The callbacks reach the collider's object and its body's object.
    ASSERT_FALSE(onBody->collisions.empty());
    ASSERT_FALSE(onPart->collisions.empty());
    // Only enter calls fill this list, so index 0 is the first touch; at() throws if there was
    // none.
    const Collision& seenByFloor = floorRec->collisions.at(0);
    EXPECT_EQ(seenByFloor.collider->gameObject().layer(), 12);
    // With a body present, gameObject is the body's object (11), not the collider's (12). The
    // floor has no body, so there it is the collider's own object.
    EXPECT_EQ(seenByFloor.gameObject->layer(), 11);
    EXPECT_EQ(seenByFloor.rigidbody, body);
    ASSERT_FALSE(seenByFloor.contacts.empty());
    // Normal points from the other side (the car, above) towards the floor.
    EXPECT_LT(seenByFloor.contacts[0].normal.y, -0.9f);
    EXPECT_NEAR(seenByFloor.contacts[0].point.y, 0.0f, 0.05f);
    // The car was falling onto the floor: seen from the floor the car moves down.
    EXPECT_LT(seenByFloor.relativeVelocity.y, -0.5f);

    const Collision& seenByCar = onBody->collisions.at(0);
    EXPECT_EQ(seenByCar.gameObject->name(), "Floor");
    EXPECT_EQ(seenByCar.collider->gameObject().layer(), 9);
    EXPECT_EQ(seenByCar.rigidbody, nullptr);
    EXPECT_GT(seenByCar.contacts.at(0).normal.y, 0.9f);
}

TEST_F(ContactTest, TriggerReportsEnterStayExitAndDoesNotPush) {
    std::vector<std::string> log;
    auto* zone = GameObject::create("Zone");
    zone->transform().setPosition({0, 0, 0});
    auto* box = zone->addComponent<BoxCollider>();
    box->setSize({4, 1, 4});
    box->setIsTrigger(true);
    zone->addComponent<ContactRecorder>()->log = &log;
    Rigidbody* b = ball("Ball", {0, 2, 0}, 0.25f);
    b->gameObject().addComponent<ContactRecorder>()->log = &log;

    // The zone spans y -0.5 to 0.5, so the ball overlaps it while its centre is between 0.75 and
    // -0.75. Two seconds of free fall carry it far below.
    frames(100);
    EXPECT_LT(b->transform().position().y, -5.0f); // fell through
    EXPECT_EQ(count(log, "Zone tenter:Ball"), 1);
    EXPECT_EQ(count(log, "Ball tenter:Zone"), 1);
    EXPECT_GE(count(log, "Zone tstay:Ball"), 1);
    EXPECT_EQ(count(log, "Zone texit:Ball"), 1);
    EXPECT_LT(firstIndex(log, "Zone tenter:Ball"), firstIndex(log, "Zone texit:Ball"));
    EXPECT_EQ(count(log, "Zone enter:Ball"), 0);
}

TEST_F(ContactTest, IgnoredLayerPairsNeitherTouchNorReport) {
    std::vector<std::string> log;
    auto* floor = floorBox();
    floor->setLayer(9);
    floor->addComponent<ContactRecorder>()->log = &log;
    Rigidbody* b = ball("Ball", {0, 1, 0});
    b->gameObject().setLayer(8);
    Physics::ignoreLayerCollision(8, 9);
    // One second of free fall is about 4.9 m, which puts the ball near -3.9; a working contact
    // would have stopped it at 0.5.
    frames(50);
    EXPECT_LT(b->transform().position().y, -2.0f);
    EXPECT_TRUE(log.empty());

    // Back on: a second ball rests.
    Physics::ignoreLayerCollision(8, 9, false);
    Rigidbody* c = ball("Other", {3, 1, 0});
    c->gameObject().setLayer(8);
    frames(50);
    EXPECT_NEAR(c->transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, LayerChangedAfterCreationIsHonoured) {
    floorBox()->setLayer(9);
    Rigidbody* b = ball("Ball", {0, 1, 0});
    // After five frames the ball has dropped only about 6 cm, so the layer changes on a body
    // already being simulated and still in the air.
    frames(5);
    Physics::ignoreLayerCollision(12, 9);
    b->gameObject().setLayer(12);
    frames(60);
    EXPECT_LT(b->transform().position().y, -2.0f);
}

TEST_F(ContactTest, NothingStepsOrReportsAtTimeScaleZero) {
    std::vector<std::string> log;
    floorBox()->addComponent<ContactRecorder>()->log = &log;
    Rigidbody* b = ball("Ball", {0, 3, 0});
    // Sideways speed makes a stray step show in x as well as y, and the last check needs it to
    // survive the pause.
    b->setVelocity({1, 0, 0});
    Time::setTimeScale(0.0f);
    frames(20);
    EXPECT_EQ(b->transform().position(), glm::vec3(0, 3, 0));
    EXPECT_TRUE(log.empty());
    Time::setTimeScale(1.0f);
    frames(1);
    EXPECT_GT(b->transform().position().x, 0.0f);
}

// The floor, told first, lifts the ball clear and steps the world again from its callback: the
// step in between finds no contact, and the ball is still told of the one it landed on.
TEST_F(ContactTest, ACallbackThatStepsTheWorldLeavesTheOtherSideItsPoints) {
    struct SteppingFloor : ContactRecorder {
        Rigidbody* ball = nullptr;
        void onCollisionEnter(const Collision& c) override {
            ContactRecorder::onCollisionEnter(c);
            if (collisions.size() > 1) return;
            ball->transform().setPosition({0, 5, 0});
            Physics::simulate(0.02f);
        }
    };
    std::vector<std::string> log;
    auto* floor = floorBox()->addComponent<SteppingFloor>();
    floor->log = &log;
    Rigidbody* b = ball("Ball", {0, 0.49f, 0});
    floor->ball = b;
    auto* onBall = b->gameObject().addComponent<ContactRecorder>();
    onBall->log = &log;

    frames(1);
    ASSERT_EQ(count(log, "Floor enter:Ball"), 1);
    EXPECT_LT(firstIndex(log, "Floor exit:Ball"), firstIndex(log, "Ball enter:Floor")); // the step in between
    ASSERT_EQ(onBall->collisions.size(), 1u);
    const Collision& landed = onBall->collisions[0];
    ASSERT_FALSE(landed.contacts.empty());
    for (const ContactPoint& p : landed.contacts) {
        EXPECT_GT(p.normal.y, 0.9f);
        EXPECT_NEAR(p.point.y, 0.0f, 0.05f);
    }
}

// A block overlapping a low wall box at its top edge: Bullet's own push is up, over the wall,
// by the shallow overlap with the top. With the wall's face set, the push is out of the face
// alone, by the block's depth behind it, and the block stays level.
TEST_F(ContactTest, AWallFacePushesOutOfTheFaceAloneWhereverTheContactIs) {
    for (const bool face : {true, false}) {
        Engine::resetForTests();
        auto* wall = GameObject::create("Wall");
        wall->transform().setPosition({1.5f, -0.95f, 0});
        auto* box = wall->addComponent<BoxCollider>();
        box->setSize({3, 2, 20}); // top at y = 0.05, face at x = 0
        if (face) box->setFace({-1, 0, 0}, {0, 0, 0});
        auto* block = GameObject::create("Block");
        block->transform().setPosition({-0.5f, 0.5f, 0}); // 0.5 m behind the face, 0.05 m into the top
        block->addComponent<BoxCollider>()->setSize({2, 1, 4});
        auto* body = block->addComponent<Rigidbody>();
        body->setUseGravity(false);
        body->setMass(1500.0f);
        frames(10);
        const glm::vec3 p = block->transform().position();
        if (face) {
            EXPECT_LT(p.x, -0.8f) << "not pushed out of the face";
            EXPECT_NEAR(p.y, 0.5f, 0.01f) << "pushed up";
        } else {
            EXPECT_GT(p.y, 0.55f) << "the fixture no longer shows Bullet's own push up";
        }
    }
}

// A component hears the contact hooks its class has, whatever the others did: enter and stay
// run the empty bodies of a class that only listens for exits.
TEST_F(ContactTest, AComponentHearsItsOwnHooksAfterTheOthersWereFoundEmpty) {
    struct ExitsOnly : Component {
        int exits = 0;
        void onCollisionExit(const Collision&) override { ++exits; }
    };
    floorBox();
    Rigidbody* b = ball("Ball", {0, 0.6f, 0});
    auto* listener = b->gameObject().addComponent<ExitsOnly>();
    frames(20);
    b->transform().setPosition({0, 5, 0});
    frames(1);
    EXPECT_EQ(listener->exits, 1);
}

// A body asleep on the floor reports nothing; pushed awake, its stays carry their points again.
TEST_F(ContactTest, APairThatRestedReportsItsPointsOnceAwake) {
    struct StayPoints : Component {
        std::vector<std::size_t> counts;
        void onCollisionStay(const Collision& c) override { counts.push_back(c.contacts.size()); }
    };
    floorBox();
    Rigidbody* b = ball("Ball", {0, 0.5f, 0});
    auto* stays = b->gameObject().addComponent<StayPoints>();
    frames(200);
    stays->counts.clear();
    frames(10);
    ASSERT_TRUE(stays->counts.empty()); // asleep
    b->addForce({0.5f, 0, 0}, ForceMode::Impulse);
    frames(3);
    ASSERT_FALSE(stays->counts.empty());
    for (std::size_t n : stays->counts) EXPECT_GT(n, 0u);
}
