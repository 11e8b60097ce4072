/*
 * Checks the pointer rules of immediate-mode buttons. The drawing lambda runs once per queued
 * event and once more to repaint, so a button call returns true in a single pass and draws only in
 * the last one. Tests queue presses, releases and drags through the driver, run a frame, then look
 * at the clicks, the control holding the pointer or the recorded draws.
 */
#include <string>
#include <vector>

#include "tests/engine/gui/gui_fixture.hpp"

using engine::Event;
using engine::Gui;
using engine::GuiDriver;
using engine::Rect;

namespace {

// One press and release pair, with the click it should or should not cause.
struct PointerCase {
    const char* name;
    glm::vec2 down, up;
    bool clicked;
};

} // namespace

TEST_F(GuiTest, ButtonClicksOnReleaseInsideTheControlThatTookThePress) {
    const PointerCase cases[] = {
        {"press and release inside", {50, 50}, {60, 55}, true},
        {"released outside", {50, 50}, {150, 50}, false},
        {"pressed outside, released inside", {150, 50}, {50, 50}, false},
    };
    for (const PointerCase& c : cases) {
        std::vector<long long> clickPasses;
        onGUI([&] {
            if (Gui::button({10, 10, 100, 100}, "A")) clickPasses.push_back(Gui::passCount());
        });
        // Read before the frame: the press pass sees this count and the release pass sees one
        // more.
        const long long first = Gui::passCount();
        GuiDriver::press(c.down);
        GuiDriver::release(c.up);
        frame();
        if (c.clicked) {
            ASSERT_EQ(clickPasses.size(), 1u) << c.name;
            EXPECT_EQ(clickPasses[0], first + 1) << c.name << ": true in the release pass, not the press pass";
        } else {
            EXPECT_TRUE(clickPasses.empty()) << c.name;
        }
        // The pointer must be free again in each case, also when the release fell outside.
        EXPECT_EQ(Gui::hotControl(), 0) << c.name;
    }
}

TEST_F(GuiTest, FirstControlInCallOrderTakesAnOverlappingPress) {
    std::vector<std::string> clicks;
    onGUI([&] {
        if (Gui::button({0, 0, 100, 100}, "first")) clicks.push_back("first");
        if (Gui::button({50, 50, 100, 100}, "second")) clicks.push_back("second");
    });
    // (75, 75) lies in both buttons and goes to the one called first; (120, 120) lies only in the
    // second.
    GuiDriver::tap({75, 75});
    GuiDriver::tap({120, 120});
    frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"first", "second"}));
}

TEST_F(GuiTest, HitRuleIncludesTheLeftAndTopEdgesOnly) {
    const struct {
        glm::vec2 p;
        bool hit;
    } cases[] = {{{10, 20}, true}, {{109.9f, 119.9f}, true}, {{110, 50}, false}, {{50, 120}, false},
                 {{9.9f, 50}, false}, {{50, 19.9f}, false}};
    for (const auto& c : cases) {
        bool clicked = false;
        // The lambda runs for press, release and repaint. Using |= still calls the button in each
        // pass, but a later false cannot wipe out an earlier true.
        onGUI([&] { clicked |= Gui::button({10, 20, 100, 100}, "B"); });
        GuiDriver::tap(c.p);
        frame();
        EXPECT_EQ(clicked, c.hit) << c.p.x << "," << c.p.y;
    }
}

TEST_F(GuiTest, APassRunsPerQueuedEventThenOneRepaint) {
    std::vector<engine::EventType> seen;
    onGUI([&] { seen.push_back(Gui::currentEvent().type); });
    // A tap queues two events, a press and a release, hence two passes before the drag's.
    GuiDriver::tap({1, 1});
    GuiDriver::drag({2, 2});
    frame();
    using T = engine::EventType;
    EXPECT_EQ(seen, (std::vector<T>{T::MouseDown, T::MouseUp, T::MouseDrag, T::Repaint}));
    seen.clear();
    frame();
    EXPECT_EQ(seen, (std::vector<T>{T::Repaint}));
}

TEST_F(GuiTest, OnlyTheRepaintPassDraws) {
    onGUI([&] { Gui::button({0, 0, 50, 50}, "x"); });
    screen().beginFrame();
    // The tap misses the button but adds two event passes, which must not add any text.
    GuiDriver::tap({200, 200});
    frame();
    // Background of the default button (nine slices) and its text, once.
    EXPECT_EQ(screen().find(engine::DrawRecord::Type::Text).size(), 1u);
}

TEST_F(GuiTest, DisabledGuiTakesNoClickAndDrawsFaded) {
    bool clicked = false;
    onGUI([&] {
        Gui::setEnabled(false);
        clicked |= Gui::button({0, 0, 100, 100}, "off");
        // The switch applies to the calls that follow it, so it is turned back on after the
        // button.
        Gui::setEnabled(true);
    });
    Gui::setRecording(true);
    GuiDriver::tap({50, 50});
    frame();
    EXPECT_FALSE(clicked);
    ASSERT_EQ(Gui::recordedDraws().size(), 1u);
    // The repaint draws the button at half opacity, and the two event passes record nothing.
    EXPECT_FLOAT_EQ(Gui::recordedDraws()[0].color.a, 0.5f);
}

TEST_F(GuiTest, HotButtonDrawsPressedUntilRelease) {
    onGUI([&] { Gui::button({0, 0, 100, 100}, "p"); });
    Gui::setRecording(true);
    GuiDriver::press({50, 50});
    // The press is not released in this frame, so the button has to stay hot across the frame's
    // end.
    frame();
    ASSERT_EQ(Gui::recordedDraws().size(), 1u);
    EXPECT_TRUE(Gui::recordedDraws()[0].active);
    EXPECT_EQ(Gui::recordedDraws()[0].texture, "gui-button-active");
    GuiDriver::release({300, 300});
    frame();
    // The recorded list covers the latest frame only, so its first entry is now the released
    // button.
    EXPECT_FALSE(Gui::recordedDraws()[0].active);
}

TEST_F(GuiTest, ReleaseOfAControlNoLongerDrawnFreesThePointer) {
    bool show = true;
    int clicks = 0;
    onGUI([&] {
        if (show && Gui::button({0, 0, 100, 100}, "gone")) ++clicks;
        if (Gui::button({200, 0, 100, 100}, "other")) ++clicks;
    });
    GuiDriver::press({50, 50});
    frame();
    // The button is no longer called and cannot handle its own release. If it kept the pointer,
    // the other button could not take the tap below.
    show = false;
    GuiDriver::release({50, 50});
    frame();
    EXPECT_EQ(Gui::hotControl(), 0);
    GuiDriver::tap({250, 50});
    frame();
    EXPECT_EQ(clicks, 1);
}
