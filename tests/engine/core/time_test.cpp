/*
 * Checks that fixed steps, scaled time and real time advance at their own rates. A counting
 * component tallies fixed steps while the tests vary frame length and time scale.
 */
#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"

using namespace engine;

namespace {

class StepCounter : public Component {
public:
    void fixedUpdate() override {
        ++steps;
        // Inside a fixed step, deltaTime reads as the step length and not the frame's.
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
    frames(30);
    // One second at scale 2 is two scaled seconds, or 100 more steps.
    EXPECT_EQ(c->steps, 150);
}

TEST_F(TimeTest, FramesOfExactlyOneStepMakeOneStepEach) {
    auto* c = GameObject::create("c")->addComponent<StepCounter>();
    // Rounding errors over 300 frames must neither lose nor add a step.
    frames(300, 0.02f);
    EXPECT_EQ(c->steps, 300);
    frames(300, 0.01f);
    EXPECT_EQ(c->steps, 450);
}

TEST_F(TimeTest, LongFramesAreCappedAtAThirdOfASecond) {
    frames(1, 5.0f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 5.0f, 1e-6f);
    EXPECT_EQ(Time::frameCount(), 1);
}
