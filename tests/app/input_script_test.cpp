/*
 * Tests the text format for scripted input and its replay. The parsing tests feed text through a
 * string stream and check the ordered events or the error; the replay test installs the parsed
 * events as the input source and steps the engine frame by frame. That last test replaces the
 * global engine, graphics and input state, so it has to reset them at its end.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/input_script.hpp"
#include "engine/core/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"

using vantorel::InputScriptEvent;

namespace {

// Lets a test give a script as a literal. On failure the result is empty and error holds the
// reason.
std::optional<std::vector<InputScriptEvent>> parse(const std::string& text, std::string& error) {
    std::istringstream in(text);
    return vantorel::parseInputScript(in, error);
}

} // namespace

TEST(InputScript, ReadsTapsPointsAndKeysInFrameOrder) {
    std::string error;
    // The lines stand in the order 30, 12, 40, 41, 31 and must come back as 12, 30, 31, 40, 41.
    // The comment and the blank lines give no event, and the key name "Left Shift" spans two
    // words.
    const auto events = parse("# a race\n"
                              "30 key Escape down\n"
                              "\n"
                              "12 tap 20 12.5\n"
                              "40 down 100 400\n"
                              "41 up 100 400\n"
                              "31 key Left Shift up\n",
                              error);
    ASSERT_TRUE(events) << error;
    ASSERT_EQ(events->size(), 5u);
    EXPECT_EQ((*events)[0].frame, 12);
    EXPECT_EQ((*events)[0].kind, InputScriptEvent::Kind::Tap);
    EXPECT_EQ((*events)[0].point, glm::vec2(20.0f, 12.5f));
    EXPECT_EQ((*events)[1].key, engine::KeyCode::Escape);
    EXPECT_TRUE((*events)[1].keyDown);
    EXPECT_EQ((*events)[2].key, engine::KeyCode::LeftShift);
    EXPECT_FALSE((*events)[2].keyDown);
    EXPECT_EQ((*events)[3].kind, InputScriptEvent::Kind::Down);
    EXPECT_EQ((*events)[4].kind, InputScriptEvent::Kind::Up);
}

TEST(InputScript, ABadLineIsNamedWithItsNumber) {
    const struct {
        const char* text;
        const char* reason;
    } cases[] = {
        {"0 tap 1 1", "line 1: a frame is a whole number from 1"},
        {"5 tap 1", "line 1: a point needs X and Y"},
        {"5 tap one 1", "line 1: X and Y are numbers"},
        {"5 tap nan nan", "line 1: X and Y are numbers"},
        {"1 tap 1 1\n5 down inf -inf", "line 2: X and Y are numbers"},
        {"10 tap 1 2 extra", "line 1: words left over after the point"},
        {"1 tap 1 1\n5 key Nokey down", "line 2: no key named \"Nokey\""},
        {"5 key Escape", "line 1: a key line is FRAME key NAME down|up"},
        {"5 swipe 1 1", "line 1: unknown event \"swipe\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(parse(c.text, error)) << c.text;
        // rfind with position 0 matches just at the start, so the message must begin with the
        // reason but may say more after it.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << error;
    }
}

TEST(InputScript, ReplayedEventsArriveInTheirFrameThroughTheInputLayer) {
    engine::Engine::resetForTests();
    // The screen size sets the scale: script point 400, 120 arrives as pixel 800, 240 from the
    // top, which is 960 - 240 = 720 from the bottom.
    engine::Graphics::install(std::make_unique<engine::NullRenderer>(1600, 960));
    std::string error;
    auto events = parse("3 down 400 120\n4 key Escape down\n5 up 400 120\n", error);
    ASSERT_TRUE(events);
    engine::Input::install(std::make_unique<vantorel::ReplayInput>(std::move(*events), nullptr));
    // Frames count from 1, so after two of them the event for frame 3 must not have shown up yet.
    for (int f = 0; f < 2; ++f) engine::Engine::runFrame(1.0f / 30.0f);
    EXPECT_EQ(engine::Input::touchCount(), 0);
    engine::Engine::runFrame(1.0f / 30.0f); // frame 3
    ASSERT_EQ(engine::Input::touchCount(), 1) << "the mouse is finger 0";
    // Pixels from the bottom-left of the 1600 x 960 screen.
    EXPECT_EQ(engine::Input::getTouch(0).position, glm::vec2(800.0f, 720.0f));
    bool sawMouseDown = false;
    for (const auto& e : engine::Input::events())
        if (e.type == engine::InputEvent::Type::MouseDown) {
            sawMouseDown = true;
            EXPECT_EQ(e.mousePosition, glm::vec2(800.0f, 240.0f)) << "GUI events count from the top";
        }
    EXPECT_TRUE(sawMouseDown);
    engine::Engine::runFrame(1.0f / 30.0f); // frame 4
    EXPECT_TRUE(engine::Input::getKeyDown(engine::KeyCode::Escape));
    engine::Engine::runFrame(1.0f / 30.0f); // frame 5
    // The finger can still be read in the frame of its release, with the phase Ended.
    EXPECT_EQ(engine::Input::getTouch(0).phase, engine::TouchPhase::Ended);
    // These are process-wide, so leaving them installed would carry the replay and the renderer
    // into later tests.
    engine::Input::resetForTests();
    engine::Engine::resetForTests();
    engine::Graphics::install(nullptr);
}
