#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"

using namespace engine;

// The script pointer does not own the source: Input holds it from install() on, so the pointer is
// good only until the reset in TearDown.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::resetForTests();
        Input::resetForTests();
        auto s = std::make_unique<ScriptedInput>();
        // Take the raw pointer before the move, because s is null afterwards.
        script = s.get();
        Input::install(std::move(s));
        // GUI events measure y from the top, so the height is needed to flip device positions; a
        // test below relies on 480.
        Input::setScreenHeight(480);
    }
    void TearDown() override {
        Input::resetForTests();
        Engine::resetForTests();
    }
    void frame() { Engine::runFrame(1.0f / 30.0f); }
    // Phases come out in the order of Input::touches(), so comparing the whole vector checks count
    // and order together.
    std::vector<TouchPhase> phases() {
        std::vector<TouchPhase> out;
        for (const Touch& t : Input::touches()) out.push_back(t.phase);
        return out;
    }
    ScriptedInput* script = nullptr;
};

TEST_F(InputTest, EachFingerChangesPhaseOncePerFrameSoNothingIsLostOrRepeated) {
    using P = TouchPhase;
    // A tap inside one frame: Began, then Ended, then gone.
    script->touchDown(1, {100, 50});
    // Both events are queued before any frame runs. The end must wait its turn, or the game would
    // never see the finger begin.
    script->touchUp(1, {100, 50});
    frame();
    EXPECT_EQ(phases(), std::vector<P>{P::Began});
    frame();
    EXPECT_EQ(phases(), std::vector<P>{P::Ended});
    frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Moves after a begin wait for the next frame, and several moves fold into one.
    script->touchDown(2, {10, 10});
    script->touchMove(2, {20, 10});
    script->touchMove(2, {30, 15});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // The begin is reported where the finger landed, although both moves are already queued.
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(10, 10));
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, P::Moved);
    EXPECT_EQ(Input::getTouch(0).position, glm::vec2(30, 15));
    // The delta runs from the position last reported, (10, 10), to the last move, (30, 15). Taking
    // only the final move would give (10, 5).
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(20, 5));
    frame();
    EXPECT_EQ(Input::getTouch(0).phase, P::Stationary);
    EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(0, 0));
    // A second finger joins while the first is cancelled.
    script->touchCancel(2);
    // Only events of the same finger wait for each other, so finger 2 ends and finger 3 begins in
    // one frame, with the newcomer at index 1.
    script->touchDown(3, {500, 300});
    frame();
    EXPECT_EQ(phases(), (std::vector<P>{P::Canceled, P::Began}));
    EXPECT_EQ(Input::getTouch(1).fingerId, 3);
    frame();
    EXPECT_EQ(phases(), std::vector<P>{P::Stationary});
    // The same finger tapping twice between two frames gives two whole taps.
    script->touchUp(3, {500, 300});
    script->touchDown(3, {510, 300});
    script->touchUp(3, {510, 300});
    std::vector<P> seen;
    // Finger 3 is still down here, so the queue is up, down, up: one phase in each of three
    // frames. The fourth frame shows that nothing is repeated.
    for (int i = 0; i < 4; ++i) {
        frame();
        for (const Touch& t : Input::touches()) seen.push_back(t.phase);
    }
    EXPECT_EQ(seen, (std::vector<P>{P::Ended, P::Began, P::Ended}));
    // Out of range reads are logged and empty.
    LogCapture log;
    // The mouse is finger 0 as well, so the id alone does not mark an empty touch; the log line
    // does.
    EXPECT_EQ(Input::getTouch(5).fingerId, 0);
    EXPECT_TRUE(log.contains("out of range"));
}

TEST_F(InputTest, TheMouseActsAsOneFingerAndFeedsTheGuiEvents) {
    script->mouseDown(0, {200, 100});
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::getMouseButtonDown(0));
    EXPECT_TRUE(Input::getMouseButton(0));
    ASSERT_EQ(Input::events().size(), 1u);
    EXPECT_EQ(Input::events()[0].type, InputEvent::Type::MouseDown);
    // Device y 100 on a 480 high screen is 480 - 100 = 380 from the top.
    EXPECT_EQ(Input::events()[0].mousePosition, glm::vec2(200, 380)); // GUI: from the top
    script->mouseMove({220, 90});
    frame();
    EXPECT_FALSE(Input::getMouseButtonDown(0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
    // A move with the button held is reported as a drag.
    EXPECT_EQ(Input::events()[0].type, InputEvent::Type::MouseDrag);
    // The axes scale movement by 0.1: 20 to the right gives 2, and 10 downwards gives -1, as
    // device y grows upwards.
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), -1.0f);
    script->mouseUp(0, {220, 90});
    frame();
    EXPECT_TRUE(Input::getMouseButtonUp(0));
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0.0f);
    // The right button makes no touch.
    script->mouseDown(1, {5, 5});
    // The left button's touch ended in the frame before, so a count of 0 here speaks for the right
    // button alone.
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::getMouseButton(1));
}

TEST_F(InputTest, KeysReportDownAndUpForOneFrameAndTheBackKeyIsEscape) {
    script->keyDown(KeyCode::Escape);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
    frame();
    EXPECT_FALSE(Input::getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::getKey(KeyCode::Escape));
    script->keyUp(KeyCode::Escape);
    frame();
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::getKey(KeyCode::Escape));
    frame();
    EXPECT_FALSE(Input::getKeyUp(KeyCode::Escape));
    // A press and release between two frames is still seen once each way.
    script->keyPress(KeyCode::Return);
    frame();
    EXPECT_TRUE(Input::getKeyDown(KeyCode::Return));
    EXPECT_TRUE(Input::getKeyUp(KeyCode::Return));
    // Unlike a touch, the key gets both edges in the same frame and is already no longer held.
    EXPECT_FALSE(Input::getKey(KeyCode::Return));
    EXPECT_FALSE(Input::getKey(KeyCode::None));
}

TEST_F(InputTest, ArrowKeysTiltThePhoneAndDriveTheHorizontalAxis) {
    EXPECT_EQ(Input::acceleration(), glm::vec3(0, 0, -1));
    script->keyDown(KeyCode::RightArrow);
    frame();
    EXPECT_GT(Input::acceleration().x, 0.0f);
    EXPECT_GT(Input::getAxis("Horizontal"), 0.0f);
    // One frame of 1/30 s starts the smoothed axis moving but cannot bring it to 1; the raw axis
    // jumps there at once.
    EXPECT_LT(Input::getAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::getAxisRaw("Horizontal"), 1.0f);
    // About one second is enough for the tilt to reach 0.5 and the axis to reach 1.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1.0f);
    // Reversing snaps the axis through zero; releasing lets both settle back.
    script->keyUp(KeyCode::RightArrow);
    script->keyDown(KeyCode::LeftArrow);
    // A single frame is the point: without the snap, the axis would still be coming down from 1
    // and read positive.
    frame();
    EXPECT_LT(Input::getAxis("Horizontal"), 0.0f);
    script->keyUp(KeyCode::LeftArrow);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
    // A device reading replaces the resting value.
    script->setAcceleration({0.3f, 0.1f, -0.9f});
    // No arrow is held and the key tilt has settled to zero, so the reading must come through
    // exactly.
    frame();
    EXPECT_EQ(Input::acceleration(), glm::vec3(0.3f, 0.1f, -0.9f));
}

// Keys stand in for a hand on the phone: a tap leans it just past the dead zone and no further, a
// hold leans it fully in about half a second, and a release or both keys bring it back level.
TEST_F(InputTest, AnArrowKeyLeansThePhoneInWhileHeldAndOutWhenReleased) {
    const auto tiltAfter = [&](int n) {
        for (int i = 0; i < n; ++i) frame();
        return Input::acceleration().x;
    };
    script->keyDown(KeyCode::RightArrow);
    const float tap = tiltAfter(1);
    EXPECT_GT(tap, 0.1f);
    EXPECT_LT(tap, 0.2f);
    script->keyUp(KeyCode::RightArrow);
    EXPECT_FLOAT_EQ(tiltAfter(2), 0.0f);

    script->keyDown(KeyCode::RightArrow);
    const float quarter = tiltAfter(8);
    EXPECT_GT(quarter, 0.25f);
    EXPECT_LT(quarter, 0.4f);
    EXPECT_LT(tiltAfter(6), 0.5f); // 0.47 s
    EXPECT_FLOAT_EQ(tiltAfter(2), 0.5f);
    // Both keys cancel: level again within a quarter second, and it stays there.
    script->keyDown(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(tiltAfter(8), 0.0f);
    EXPECT_FLOAT_EQ(tiltAfter(8), 0.0f);
    // From one side to the other: level first, then the lean on the new side.
    script->keyUp(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(tiltAfter(20), 0.5f);
    script->keyUp(KeyCode::RightArrow);
    script->keyDown(KeyCode::LeftArrow);
    EXPECT_GT(tiltAfter(3), 0.0f);
    EXPECT_LT(tiltAfter(6), -0.1f);
    script->keyUp(KeyCode::LeftArrow);
    EXPECT_FLOAT_EQ(tiltAfter(8), 0.0f);
}

TEST_F(InputTest, QuitAndUnknownAxes) {
    LogCapture log;
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    // The second read is there for the count below: a bad axis name is logged once, not on each
    // call.
    EXPECT_EQ(Input::getAxis("Jump"), 0.0f);
    EXPECT_EQ(log.count("unknown axis 'Jump'"), 1u);
    EXPECT_FALSE(Engine::quitRequested());
    script->quit();
    frame();
    EXPECT_TRUE(Engine::quitRequested());
    // The cursor lock reaches the source directly, with no frame in between.
    Input::setCursorLocked(true);
    EXPECT_TRUE(script->cursorLocked);
}
