/*
 * Drives three immediate-mode HUD buttons through real GUI passes and checks what they draw, when
 * they call back and what state they keep. A test hands a draw lambda to onGUI, queues input
 * through GuiDriver, and calls frame(), which plays the queued input as passes of their own and
 * then repaints. Assertions therefore come after frame(): drawnButtons() reads the draws recorded
 * in the last repaint. The lambdas capture widgets on the test's stack by reference, so a button
 * has to outlive the frames that draw it.
 */
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/core/time.hpp"
#include "engine/render/image.hpp"
#include "hud/hud_controls.hpp"
#include "hud/image_button.hpp"
#include "hud/three_state_button.hpp"
#include "hud/toggle_button.hpp"
#include "tests/engine/gui/gui_fixture.hpp"

using engine::Gui;
using engine::GuiDriver;
using vantorel::ImageButton;
using vantorel::ThreeStateButton;
using vantorel::ToggleButton;

namespace {

// The pixels don't matter: the name is what a recorded draw reports, so it tells the tests which
// picture was shown.
std::shared_ptr<engine::Texture> picture(const std::string& name) {
    return engine::Texture::create(engine::Image(10, 10, {255, 255, 255, 255}), name);
}

// The textures of the buttons in the last repaint.
std::vector<std::string> drawnButtons() {
    std::vector<std::string> out;
    for (const auto& d : Gui::recordedDraws())
        if (d.kind == engine::GuiDraw::Kind::Button) out.push_back(d.texture);
    return out;
}

class WidgetTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Gui::setRecording(true);
    }
};

} // namespace

TEST_F(WidgetTest, ImageButtonCallsBackOnceAfterItsWaitCountedInPassesAtTimeScaleZero) {
    // With scaled time standing still, the wait can end only if the button advances its own clock
    // as it is drawn.
    engine::Time::setTimeScale(0.0f);
    ImageButton button(picture("up"), picture("down"), {100, 100, 50, 50});
    std::vector<long long> calls;
    button.onClick = [&] { calls.push_back(Gui::passCount()); };
    onGUI([&] { button.draw(); });

    GuiDriver::tap({120, 120});
    const long long clickPass = Gui::passCount() + 1; // press pass, then the release pass
    frame();
    EXPECT_TRUE(calls.empty()) << "never in the pass of the click";
    EXPECT_TRUE(button.isClicked);
    EXPECT_EQ(drawnButtons(), std::vector<std::string>{"down"}) << "the pressed picture shows while waiting";

    // A second click while one waits is swallowed.
    GuiDriver::tap({120, 120});
    // With the click at pass c, the first repaint is c+1 and the second tap's release is c+3,
    // still inside the wait. Had that click restarted the wait, the callback would come 8 or 9
    // passes after c and miss the bounds below; had it been queued, there could be a second call.
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(calls.size(), 1u);
    // 0.1 s of 0.02 s steps: the fifth or sixth draw after the click, depending on float sums.
    EXPECT_GE(calls[0] - clickPass, 5);
    EXPECT_LE(calls[0] - clickPass, 6);
    EXPECT_FALSE(button.isClicked);
    EXPECT_EQ(drawnButtons(), std::vector<std::string>{"up"});
}

TEST_F(WidgetTest, ImageButtonClockCountsEveryPassIncludingEventPasses) {
    ImageButton button(picture("up"), nullptr, {0, 0, 50, 50});
    int calls = 0;
    button.onClick = [&] { ++calls; };
    onGUI([&] { button.draw(); });
    // One frame of many input passes is enough time: the clock counts draws, not frames.
    GuiDriver::tap({10, 10});
    // The tap gives a press and a release pass, the drags six more and the repaint one: 9 draws in
    // a single frame. Seven of them follow the click, more than the five or six the wait takes.
    // stateTime ends at all 9 steps, so the click does not reset the clock.
    for (int i = 0; i < 6; ++i) GuiDriver::drag({300, 300});
    frame();
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(button.stateTime, 9 * engine::Time::fixedDeltaTime(), 1e-5f);
}

TEST_F(WidgetTest, ImageButtonWithoutPressedPictureShowsItsNormalOneAndDefaultsToALogLine) {
    engine::LogCapture log;
    ImageButton button(picture("up"), nullptr, {0, 0, 50, 50});
    onGUI([&] { button.draw(); });
    GuiDriver::tap({10, 10});
    frame();
    EXPECT_EQ(drawnButtons(), std::vector<std::string>{"up"});
    // The first frame already drew once after the click; eight more make nine draws, past the end
    // of the wait.
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_EQ(log.count("On Click"), 1u);

    button.onClick = nullptr; // a missing listener: the click only clears the wait
    GuiDriver::tap({10, 10});
    for (int i = 0; i < 8; ++i) frame();
    EXPECT_FALSE(button.isClicked);
}

TEST_F(WidgetTest, ImageButtonDropsAClickPendingWhenItLeftTheScreen) {
    ImageButton button(picture("up"), picture("down"), {0, 0, 50, 50});
    int calls = 0;
    button.onClick = [&] { ++calls; };
    bool visible = true;
    onGUI([&] {
        if (visible) button.draw();
    });
    GuiDriver::tap({10, 10});
    frame();
    ASSERT_TRUE(button.isClicked);
    // Nothing tells the button that it is hidden; the one sign is a repaint pass in which draw()
    // was not called. A single such frame must be enough to drop the click.
    visible = false; // its screen went away before the wait was over
    frame();
    visible = true;
    // Ten draws would outlast the wait, so zero calls means the click was dropped and not merely
    // delayed.
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(button.isClicked);

    // Shown without a break, it fires as usual.
    GuiDriver::tap({10, 10});
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(WidgetTest, ThreeStateButtonStepsAndCallsWithTheNewState) {
    ThreeStateButton button(picture("s0"), picture("s1"), picture("s2"), {0, 0, 50, 50});
    std::vector<int> states;
    button.changeStateListener = [&](int s) { states.push_back(s); };
    onGUI([&] { button.draw(); });
    // From the initial state 0 the clicks give 1, 2 and then 0 again. The last click has just one
    // repaint after it, so this listener is called without ImageButton's wait.
    for (int i = 0; i < 3; ++i) {
        GuiDriver::tap({10, 10});
        frame();
    }
    EXPECT_EQ(states, (std::vector<int>{1, 2, 0}));
    button.setState(2);
    // setState changes no recorded draw by itself; the new picture shows up with the next repaint.
    frame();
    EXPECT_EQ(drawnButtons(), std::vector<std::string>{"s2"});
    EXPECT_EQ(states.size(), 3u) << "setState calls no listener";
}

// Unlike the other two widgets, this one has no fallback picture. setState stores 5 and -1
// unclamped, and draw() must cope with them.
TEST_F(WidgetTest, ThreeStateButtonWithoutAPictureDrawsNothingAndLetsTheClickFallThrough) {
    struct Case {
        const char* name;
        int state;
        bool dropMiddlePicture;
    } cases[] = {{"state out of range", 5, false}, {"negative state", -1, false}, {"missing picture", 1, true}};
    for (const Case& c : cases) {
        ThreeStateButton button(picture("s0"), c.dropMiddlePicture ? nullptr : picture("s1"), picture("s2"),
                                {0, 0, 50, 50});
        button.setState(c.state);
        int changes = 0, under = 0;
        button.changeStateListener = [&](int) { ++changes; };
        // The second button covers the same rectangle and is drawn later, so it gets the click
        // only if the first one did not take it. A new callback is installed for each case because
        // the captured button and counters end with their iteration.
        onGUI([&] {
            button.draw();
            if (Gui::button({0, 0, 50, 50}, "under")) ++under;
        });
        GuiDriver::tap({10, 10});
        frame();
        EXPECT_EQ(changes, 0) << c.name;
        EXPECT_EQ(under, 1) << c.name;
        EXPECT_EQ(button.state, c.state) << c.name;
    }
}

TEST_F(WidgetTest, ToggleButtonFlipsBeforeItsListenerAndFallsBackToItsOnPicture) {
    ToggleButton button(picture("on"), nullptr, {0, 0, 50, 50});
    std::vector<std::string> seen;
    // The listeners record isOn as they find it, which shows that the flip comes first: the button
    // starts off, so the first click reads "on:true".
    button.toggleOn = [&] { seen.push_back(button.isOn ? "on:true" : "on:false"); };
    button.toggleOff = [&] { seen.push_back(button.isOn ? "off:true" : "off:false"); };
    onGUI([&] { button.draw(); });
    frame();
    EXPECT_EQ(drawnButtons(), std::vector<std::string>{"on"}) << "no off picture: the on picture";
    GuiDriver::tap({10, 10});
    frame();
    GuiDriver::tap({10, 10});
    frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"on:true", "off:false"}));
    // The second click left the button off, so this is a real change, and still neither listener
    // runs.
    button.setChecked(true);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(WidgetTest, WidgetsDefaultToTheirLogLines) {
    engine::LogCapture log;
    ThreeStateButton three(picture("a"), picture("b"), picture("c"), {0, 0, 50, 50});
    ToggleButton toggle(picture("on"), picture("off"), {100, 0, 50, 50});
    onGUI([&] {
        three.draw();
        toggle.draw();
    });
    // All three taps are played within the one frame() below, in order, so the toggle goes on and
    // then off again.
    GuiDriver::tap({10, 10});
    GuiDriver::tap({110, 10});
    GuiDriver::tap({110, 10});
    frame();
    EXPECT_EQ(log.count("Change State"), 1u);
    EXPECT_EQ(log.count("Toggle On"), 1u);
    EXPECT_EQ(log.count("Toggle Off"), 1u);
}
