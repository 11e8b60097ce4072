/*
 * Checks scripts that press controls and type into them by name. A string is parsed into an
 * action, install() takes a list of actions, and each UiDriver::frame() carries out what is due,
 * while run() performs one action at once. The script is static state, so each test that installs
 * one also uninstalls it. Results are read from the controls and from the log.
 */
#include "engine/ui/ui_action_script.hpp"

#include "engine/core/log.hpp"
#include "engine/ui/text_box.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::UiActionScript;
using Kind = UiActionScript::Action::Kind;

TEST(UiActionScript, ParsesPressesAndTypes) {
    struct Case { const char* text; bool type; bool ok; const char* control; const char* typed; long long frame; };
    // A frame of -1 means that none was given. The last @ splits off the frame, so a@b@7 is
    // control a@b at frame 7, while the first = ends the name, so txtName=a=b types a=b. An empty
    // name, an empty frame and a negative frame are refused, and typing needs the = even when the
    // text is empty. In refused rows the last three values are not looked at.
    const Case cases[] = {
        {"playButton", false, true, "playButton", "", -1},   {"playButton@60", false, true, "playButton", "", 60},
        {"a@b@7", false, true, "a@b", "", 7},                {"@3", false, false, "", "", 0},
        {"play@-1", false, false, "", "", 0},                {"play@", false, false, "", "", 0},
        {"txtName=Ace@20", true, true, "txtName", "Ace", 20}, {"txtName=", true, true, "txtName", "", -1},
        {"txtName=a=b", true, true, "txtName", "a=b", -1},   {"txtName", true, false, "", "", 0},
        {"=Ace", true, false, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto a = c.type ? UiActionScript::parseType(c.text) : UiActionScript::parsePress(c.text);
        ASSERT_EQ(a.has_value(), c.ok);
        if (!a) continue;
        EXPECT_EQ(a->kind, c.type ? Kind::Type : Kind::Press);
        EXPECT_EQ(a->control, c.control);
        EXPECT_EQ(a->text, c.typed);
        EXPECT_EQ(a->frame, c.frame);
    }
}

// A scripted press is a finger's tap: it reaches what the finger would reach, at its frame.
TEST_F(UiTest, ScriptedActionsActAtTheirFramesThroughTheHitRules) {
    // The cover spans x 190 to 320 and y 0 to 60. It comes last and so lies over the button
    // "under" at x 200 to 300, but leaves "go" free.
    show(R"({"controls": [
        {"kind": "button", "name": "go", "position": [10, 10], "size": [100, 40]},
        {"kind": "button", "name": "under", "position": [200, 10], "size": [100, 40]},
        {"kind": "textBox", "name": "box", "position": [10, 100], "size": [200, 30]},
        {"kind": "panel", "name": "cover", "position": [190, 0], "size": [130, 60]}]})");
    int go = 0, under = 0;
    layout().find("go")->click.connect([&](engine::Control&, engine::MouseEvent&) { ++go; });
    layout().find("under")->click.connect([&](engine::Control&, engine::MouseEvent&) { ++under; });
    engine::LogCapture log;
    UiActionScript::install({*UiActionScript::parsePress("go@2"), *UiActionScript::parseType("box=Ace"),
                             *UiActionScript::parsePress("under"), *UiActionScript::parsePress("nowhere@5")});
    // Without a frame an action comes one frame after the one before it: go 2, box 3, under 4.
    engine::UiDriver::frame(); // frame 0
    engine::UiDriver::frame(); // 1
    EXPECT_EQ(go, 0);
    engine::UiDriver::frame(); // 2: go
    EXPECT_EQ(go, 1);
    EXPECT_EQ(driver->text("box"), "");
    engine::UiDriver::frame(); // 3: the box
    EXPECT_EQ(driver->text("box"), "Ace");
    engine::UiDriver::frame(); // 4: under, behind the cover
    EXPECT_EQ(under, 0);
    // The press is logged although the cover took it: the line tells that the tap was made, not
    // that the button was clicked.
    EXPECT_TRUE(log.contains("press: under"));
    // Frames 5 to 7. The press due at 5 finds no control, which is logged, and it still leaves the
    // queue, so nothing is pending afterwards.
    for (int i = 0; i < 3; ++i) engine::UiDriver::frame();
    EXPECT_TRUE(log.contains("type: box"));
    EXPECT_TRUE(log.contains("press: go"));
    EXPECT_TRUE(log.contains("press: nowhere not found"));
    EXPECT_EQ(UiActionScript::pending(), 0u);
    UiActionScript::uninstall();
}

TEST_F(UiTest, ScriptedActionsAskTheAddedTargetsForControlsTheScreenLacks) {
    show(R"({"controls": []})");
    std::vector<std::string> asked;
    UiActionScript::install({});
    // The target holds a reference to the local list, so it must not be called once this test is
    // over.
    UiActionScript::addTarget([&](const UiActionScript::Action& a) {
        asked.push_back(a.control);
        // True claims the action and makes run() succeed. False leaves the control unfound, which
        // gives the failed result and the second log line.
        return a.control == "hudBrake";
    });
    engine::LogCapture log;
    EXPECT_TRUE(UiActionScript::run(*UiActionScript::parsePress("hudBrake")));
    EXPECT_FALSE(UiActionScript::run(*UiActionScript::parsePress("hudNone")));
    EXPECT_EQ(asked, (std::vector<std::string>{"hudBrake", "hudNone"}));
    EXPECT_TRUE(log.contains("press: hudBrake"));
    EXPECT_TRUE(log.contains("press: hudNone not found"));
    UiActionScript::uninstall();
}
