/*
 * Runs frames of chosen lengths and checks how many fixed steps and how much time come out of
 * them. Each frame's length is scaled and added to what earlier frames left over, and whole steps
 * of 0.02 s are taken from that sum. StepCounter records the steps as a component sees them.
 */
#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

namespace {

class StepCounter : public Component {
public:
    void fixedUpdate() override {
        ++steps;
        // Inside a fixed step deltaTime() is the step's length, not the frame's.
        lastFixedDelta = Time::deltaTime();
    }
    int steps = 0;
    float lastFixedDelta = 0.0f;
};

using TimeTest = CoreTest;

} // namespace

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    auto* c = GameObject::create("c")->addComponent<StepCounter>();
    frames(30); // one second at 1/30 s
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(c->lastFixedDelta, 0.02f);
    Time::setTimeScale(0.0f);
    frames(30);
    EXPECT_EQ(c->steps, 50);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    Time::setTimeScale(2.0f);
    // One real second at double speed is 2 s of game time: 100 steps on top of 50.
    frames(30);
    EXPECT_EQ(c->steps, 150);
}

TEST_F(TimeTest, FramesOfExactlyOneStepMakeOneStepEach) {
    auto* c = GameObject::create("c")->addComponent<StepCounter>();
    frames(300, 0.02f);
    EXPECT_EQ(c->steps, 300);
    // Two frames now share a step: 3 s make 150 more.
    frames(300, 0.01f);
    EXPECT_EQ(c->steps, 450);
}

TEST_F(TimeTest, RestartedClocksStepAsAFreshStartDoes) {
    auto* c = GameObject::create("c")->addComponent<StepCounter>();
    frames(7); // 7/30 s: 11 steps and two thirds of one carried
    Time::setTimeScale(0.5f);
    Time::restartClocks();
    EXPECT_EQ(Time::time(), 0.0f);
    EXPECT_EQ(Time::fixedTime(), 0.0f);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
    EXPECT_EQ(Time::realtimeSinceStartup(), 0.0f);
    EXPECT_EQ(Time::timeSinceLevelLoad(), 0.0f);
    EXPECT_EQ(Time::timeScale(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 7);
    const int before = c->steps;
    // A carried 0.0133 s would lift this frame's 0.0167 s past 0.02 and step too early.
    frames(1); // 1/60 s of game time: no whole step unless a part was carried
    EXPECT_EQ(c->steps, before);
    frames(1);
    EXPECT_EQ(c->steps, before + 1);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f / 30.0f);
}

TEST_F(TimeTest, LongFramesAreCappedAtAThirdOfASecond) {
    frames(1, 5.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 1);
}
