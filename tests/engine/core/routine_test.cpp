/*
 * Checks how coroutines run by a component are started, resumed and ended. The component's
 * coroutines push numbered marks into a list as they pass each point, and the tests read that list
 * between frames. The scheduler's running count shows whether a routine is really gone, not merely
 * silent.
 */
#include <stdexcept>
#include <vector>

#include "core_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/routine.hpp"

using namespace engine;

namespace {

// The coroutine bodies read and write members through this, so they may resume only while the
// component exists.
class Runner : public Component {
public:
    std::vector<int> steps;
    bool flag = false;

    // The argument is taken by value and so is copied into the coroutine's own state; it remains
    // valid after the caller's expression ends.
    Routine waits(float seconds) {
        steps.push_back(1);
        co_await WaitForSeconds{seconds};
        steps.push_back(2);
    }
    // Has no end of its own: it stops only through stopCoroutine, deactivation or destruction.
    Routine everyFrame() {
        for (;;) {
            steps.push_back(static_cast<int>(Time::frameCount()));
            co_await NextFrame{};
        }
    }
    Routine child() {
        steps.push_back(10);
        co_await WaitForSeconds{0.1f};
        steps.push_back(11);
    }
    Routine parent() {
        steps.push_back(1);
        co_await child();
        steps.push_back(2);
    }
    Routine untilFlag() {
        // The lambda reads the member anew at each check, so a test can set the flag between
        // frames.
        co_await WaitUntil{[this] { return flag; }};
        steps.push_back(7);
    }
    Routine throws() {
        // Waiting first makes the exception come out of a later resume rather than out of
        // startCoroutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

using RoutineTest = CoreTest;

} // namespace

TEST_F(RoutineTest, FirstSegmentRunsAtOnceThenResumesAfterScaledTime) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startCoroutine(r->waits(0.5f));
    EXPECT_EQ(r->steps, std::vector<int>{1});
    // 14 frames make 0.467 s, short of the 0.5 s wait; the next one completes it.
    frames(14);
    EXPECT_EQ(r->steps.size(), 1u);
    frames(1);
    EXPECT_EQ(r->steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, WaitsStandStillAtTimeScaleZero) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startCoroutine(r->waits(0.1f));
    Time::setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(r->steps.size(), 1u);
    Time::setTimeScale(1.0f);
    // Four frames add 0.133 s of scaled time, more than the 0.1 s asked for. The 100 frames at
    // scale zero counted for nothing.
    frames(4);
    EXPECT_EQ(r->steps.size(), 2u);
}

TEST_F(RoutineTest, EndsWithItsObjectAndNeverResumesAfter) {
    GameObject* go = GameObject::create("r");
    auto* r = go->addComponent<Runner>();
    r->startCoroutine(r->everyFrame());
    frames(2);
    // Without a routine known to be running, the zero checked at the end would prove nothing.
    ASSERT_EQ(RoutineScheduler::runningCount(), 1u);
    GameObject::destroy(go);
    frames(1);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, DeactivationEndsRoutines) {
    GameObject* go = GameObject::create("r");
    auto* r = go->addComponent<Runner>();
    r->startCoroutine(r->everyFrame());
    frames(1);
    go->setActive(false);
    // Taken after deactivation, so a routine revived by the reactivation below would show as extra
    // steps.
    const auto seen = r->steps.size();
    go->setActive(true);
    frames(3);
    EXPECT_EQ(r->steps.size(), seen);
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startCoroutine(r->everyFrame());
    frames(3);
    // The 0 comes from the first segment, which runs inside startCoroutine before any frame.
    EXPECT_EQ(r->steps, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(RoutineTest, AwaitingAChildRoutineGoesOnWhenItEnds) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startCoroutine(r->parent());
    EXPECT_EQ(r->steps, (std::vector<int>{1, 10}));
    frames(2);
    EXPECT_EQ(r->steps, (std::vector<int>{1, 10}));
    frames(1);
    // Three frames reach the child's 0.1 s, and the parent goes on in the same frame in which the
    // child ends.
    EXPECT_EQ(r->steps, (std::vector<int>{1, 10, 11, 2}));
}

TEST_F(RoutineTest, WaitUntilAndStopCoroutine) {
    auto* r = GameObject::create("r")->addComponent<Runner>();
    RoutineHandle h = r->startCoroutine(r->untilFlag());
    frames(2);
    EXPECT_TRUE(RoutineScheduler::isRunning(h));
    r->flag = true;
    frames(1);
    EXPECT_EQ(r->steps, std::vector<int>{7});

    RoutineHandle loop = r->startCoroutine(r->everyFrame());
    r->stopCoroutine(loop);
    EXPECT_FALSE(RoutineScheduler::isRunning(loop));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndEnded) {
    LogCapture log;
    auto* r = GameObject::create("r")->addComponent<Runner>();
    r->startCoroutine(r->throws());
    frames(2);
    EXPECT_TRUE(log.contains("routine failed: boom"));
    // The exception ends only the routine; the frame call itself returns normally.
    EXPECT_EQ(RoutineScheduler::runningCount(), 0u);
}
