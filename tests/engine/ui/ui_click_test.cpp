/*
 * Presses and releases the pointer over small layouts and compares the names of the controls whose
 * click handlers ran with the names expected. Tests first show a layout, then connect handlers to
 * its controls, then send input either through the driver or as raw events that wait for the next
 * frame. The handlers append to one list, so its order and length tell which control took a click
 * and how often. Between them the tests settle who gets a press: draw order, edges, parents,
 * hidden or disabled state, modal panels, immediate-mode controls, and screens replaced by a
 * handler.
 */
#include <string>
#include <vector>

#include "engine/core/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::Button;
using engine::Control;
using engine::MouseEvent;

namespace {

// A covers x 100 to 200 and y 100 to 150, B covers x 150 to 250 and y 120 to 170. So (110, 110)
// hits A alone, (240, 160) hits B alone, and (160, 130) lies in both.
const char* kTwoButtons = R"({"controls": [
  {"kind": "button", "name": "A", "position": [100, 100], "size": [100, 50]},
  {"kind": "button", "name": "B", "position": [150, 120], "size": [100, 50]}
]})";

} // namespace

class UiClickTest : public UiTest {
protected:
    // Call it after show(), since it binds by name in the current layout. A handler logs the name
    // of the control that owns the signal, which may be a parent of the control under the pointer.
    void record(std::initializer_list<const char*> names) {
        for (const char* n : names)
            layout().bind<Control>(n).click.connect([this](Control& c, MouseEvent&) { clicks.push_back(c.name()); });
    }
    // Takes a point in the 800 x 480 frame and converts it to screen pixels. Nothing is delivered
    // until UiDriver::frame() runs, so several presses and releases can be packed into one frame.
    void queue(engine::EventType type, glm::vec2 p) {
        engine::Event e;
        e.type = type;
        e.screenPosition = engine::UiRoot::toScreen(p);
        engine::Gui::queueEvent(e);
    }
    // Names in the order their handlers ran. Tests that loop over cases clear it at the start of
    // each pass.
    std::vector<std::string> clicks;
};

TEST_F(UiClickTest, ClickFiresOnReleaseInsideTheControlThatTookThePress) {
    show(kTwoButtons);
    record({"A", "B"});
    // A click needs both ends on the same control. In the third case (240, 160) is on B and (110,
    // 110) on A, so neither of them fires.
    const struct {
        const char* name;
        glm::vec2 down, up;
        std::vector<std::string> clicks;
    } cases[] = {
        {"inside A", {110, 110}, {120, 110}, {"A"}},
        {"released off A", {110, 110}, {110, 300}, {}},
        {"pressed on B, released on A", {240, 160}, {110, 110}, {}},
        {"pressed elsewhere, released on A", {500, 400}, {110, 110}, {}},
    };
    for (const auto& c : cases) {
        clicks.clear();
        queue(engine::EventType::MouseDown, c.down);
        queue(engine::EventType::MouseUp, c.up);
        engine::UiDriver::frame();
        EXPECT_EQ(clicks, c.clicks) << c.name;
    }
}

// B is listed after A and so wins the shared point first. With a z order of -1 it drops below A,
// and the same tap then goes to A.
TEST_F(UiClickTest, LaterInDrawOrderLiesOnTopUnlessItsZOrderSaysOtherwise) {
    show(kTwoButtons);
    record({"A", "B"});
    driver->tap({160, 130}); // both
    layout().bind<Button>("B").setZOrder(-1);
    driver->tap({160, 130});
    EXPECT_EQ(clicks, (std::vector<std::string>{"B", "A"}));
}

// A spans 100 to 200 by 100 to 150. The corner (100, 100) and the point (199.9, 149.9) count,
// while x = 200 and y = 150 are already outside, hence two clicks out of four taps. Two controls
// that share an edge therefore never both claim a point on it.
TEST_F(UiClickTest, HitRuleIncludesLeftAndTopEdgesOnly) {
    show(R"({"controls": [{"kind": "button", "name": "A", "position": [100, 100], "size": [100, 50]}]})");
    record({"A"});
    for (const glm::vec2 p : {glm::vec2{100, 100}, glm::vec2{199.9f, 149.9f}, glm::vec2{200, 120}, glm::vec2{150, 150}})
        driver->tap(p);
    EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(UiClickTest, ABadgeOnATileNeverSwallowsTheTilesClick) {
    show(R"({"controls": [
      {"kind": "panel", "name": "Grid", "size": [800, 480], "children": [
        {"kind": "button", "name": "Avatar 1", "position": [0, 0], "size": [100, 100], "children": [
          {"kind": "button", "name": "Price", "position": [60, 60], "size": [40, 40]}]},
        {"kind": "button", "name": "Avatar 2", "position": [100, 0], "size": [100, 100], "children": [
          {"kind": "label", "name": "Badge", "position": [60, 60], "size": [40, 40], "text": "750"}]}]}]})");
    // One handler for the grid, reading the pressed tile's name.
    std::vector<std::string> chosen;
    // Price and Badge get no handler of their own. A click on them climbs to the tile, and the
    // handler still sees the tile as its control.
    for (const char* tile : {"Avatar 1", "Avatar 2"})
        layout().bind<Button>(tile).click.connect([&](Control& c, MouseEvent&) { chosen.push_back(c.name()); });
    EXPECT_TRUE(driver->press("Price"));
    EXPECT_TRUE(driver->press("Badge"));
    EXPECT_TRUE(driver->press("Avatar 1"));
    // press() answers for the named control, so it returns false here although the click climbs
    // on. That click is the fourth entry in the list, the second "Avatar 1" in a row.
    layout().bind<Button>("Price").setEnabled(false);
    EXPECT_FALSE(driver->press("Price")); // takes no click itself, yet its tile does
    EXPECT_EQ(chosen, (std::vector<std::string>{"Avatar 1", "Avatar 2", "Avatar 1", "Avatar 1"}));
}

// The same nesting as a badge on a tile, but Inner marks the event as used, so the handler
// recorded on Tile never runs. Inner did take the click, which is why press() is still true.
TEST_F(UiClickTest, AHandlerThatUsesTheEventStopsItGoingUp) {
    show(R"({"controls": [{"kind": "panel", "name": "Tile", "size": [100, 100], "children": [
        {"kind": "button", "name": "Inner", "size": [50, 50]}]}]})");
    record({"Tile"});
    layout().bind<Button>("Inner").click.connect([](Control&, MouseEvent& e) { e.use(); });
    EXPECT_TRUE(driver->press("Inner"));
    EXPECT_TRUE(clicks.empty());
}

// Over covers the top left quarter of Under, and the two are siblings. A click refused by a
// disabled control climbs to its parents, not to a sibling beneath, so the single "Under" in the
// list comes from the tap made while Over was hidden.
TEST_F(UiClickTest, HiddenOrDisabledControlsTakeNoClick) {
    show(R"({"controls": [
      {"kind": "button", "name": "Under", "size": [200, 200]},
      {"kind": "button", "name": "Over", "size": [100, 100]}]})");
    record({"Under", "Over"});
    auto& over = layout().bind<Button>("Over");
    over.setEnabled(false);
    EXPECT_FALSE(driver->press("Over")); // a disabled control still covers what lies under it
    over.setEnabled(true);
    over.hide();
    driver->tap({50, 50}); // hidden: the press falls through
    EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
    EXPECT_FALSE(driver->press("Over"));
}

TEST_F(UiClickTest, ControlHiddenOrDisabledByAnEarlierClickTakesNoneLaterInTheSameFrame) {
    show(R"({"controls": [
      {"kind": "button", "name": "Buy", "position": [0, 0], "size": [100, 100]},
      {"kind": "button", "name": "Close", "position": [200, 0], "size": [100, 100]}]})");
    record({"Buy", "Close"});
    for (const bool hide : {true, false}) {
        clicks.clear();
        auto& buy = layout().bind<Button>("Buy");
        // The first pass leaves Buy hidden, so its state is restored before the second pass
        // disables it instead.
        buy.show();
        buy.setEnabled(true);
        auto& close = layout().bind<Button>("Close");
        // Drops the recording handler, and on the second pass the one from the first. Close
        // therefore never shows up in the list, and each pass has just one way of taking Buy away.
        close.click.clear();
        close.click.connect([&, hide](Control&, MouseEvent&) { hide ? buy.hide() : buy.setEnabled(false); });
        // A click on Buy, one on Close that takes Buy away, and Buy again, all in one frame.
        queue(engine::EventType::MouseDown, {50, 50});
        queue(engine::EventType::MouseUp, {50, 50});
        queue(engine::EventType::MouseDown, {250, 50});
        queue(engine::EventType::MouseUp, {250, 50});
        queue(engine::EventType::MouseDown, {50, 50});
        queue(engine::EventType::MouseUp, {50, 50});
        // The state of a control counts at the moment its event is handled, not at the start of
        // the frame: the first click on Buy is recorded, Close then takes Buy away, and the last
        // click finds nothing to fire.
        engine::UiDriver::frame();
        EXPECT_EQ(clicks, (std::vector<std::string>{"Buy"})) << (hide ? "hidden" : "disabled");
    }
}

TEST_F(UiClickTest, HierarchyHidesAndDisablesChildren) {
    show(R"({"controls": [{"kind": "panel", "name": "Window", "size": [300, 300], "children": [
        {"kind": "button", "name": "Ok", "size": [100, 100]}]}]})");
    record({"Ok"});
    auto& window = layout().bind<engine::Panel>("Window");
    // Disabling and hiding are tried one at a time, with the window enabled again in between, so
    // each is shown to stop the press by itself. The driver's answers take the parents into
    // account, and the final press works without anything having been set on Ok.
    window.setEnabled(false);
    EXPECT_FALSE(driver->enabled("Ok"));
    EXPECT_FALSE(driver->press("Ok"));
    window.setEnabled(true);
    window.hide();
    EXPECT_FALSE(driver->visible("Ok"));
    EXPECT_TRUE(layout().bind<Button>("Ok").visible()); // its own flag is untouched
    EXPECT_FALSE(driver->press("Ok"));
    window.show();
    EXPECT_TRUE(driver->press("Ok"));
}

TEST_F(UiClickTest, ShownModalPanelBlocksWhatLiesOutsideIt) {
    show(R"({"controls": [
      {"kind": "button", "name": "Behind", "size": [800, 480]},
      {"kind": "textBox", "name": "Search", "position": [0, 400], "size": [100, 30]},
      {"kind": "panel", "name": "Error", "modal": true, "position": [200, 100], "size": [400, 200],
       "color": [0, 0, 0, 0.8], "children": [
         {"kind": "button", "name": "CloseError", "position": [150, 150], "size": [100, 40]}]}]})");
    record({"Behind", "CloseError"});
    auto& error = layout().bind<engine::Panel>("Error");
    error.hide();
    // Typing while the dialog is hidden gives Search the focus, so the 'b' queued later would have
    // a place to go if the modal panel did not hold it back.
    ASSERT_TRUE(driver->type("Search", "a"));
    error.show();
    engine::Gui::queueEvent(engine::Event::typed('b')); // typing goes nowhere under the modal panel
    engine::UiDriver::frame();
    EXPECT_EQ(driver->text("Search"), "a");
    // The panel covers x 200 to 600 and y 100 to 300, and CloseError x 350 to 450 and y 250 to
    // 290. Neither tap touches that button, yet both lie over Behind, which fills the frame.
    driver->tap({50, 50});   // outside the modal panel
    driver->tap({300, 150}); // on the modal panel itself, over Behind
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(driver->press("CloseError"));
    error.hide();
    EXPECT_TRUE(driver->press("Behind"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"CloseError", "Behind"}));
}

// Caption lies exactly over Play and is drawn later. Being non-interactive it is passed over in
// the search for a target, unlike a disabled control, which still covers.
TEST_F(UiClickTest, NonInteractiveOverlayLetsThePressThrough) {
    show(R"({"controls": [
      {"kind": "button", "name": "Play", "size": [100, 100]},
      {"kind": "label", "name": "Caption", "size": [100, 100], "text": "PLAY", "interactive": false}]})");
    record({"Play"});
    driver->tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(UiClickTest, FrameIsScaledToTheWindow) {
    screen().setSize(1600, 960);
    show(R"({"controls": [{"kind": "button", "name": "Corner", "position": [700, 400], "size": [100, 80]}]})");
    record({"Corner"});
    engine::Event e;
    e.type = engine::EventType::MouseDown;
    // The window is twice the frame in both directions, so this is (795, 475) in the layout,
    // inside Corner. The event is built by hand because queue() would convert the point itself.
    e.screenPosition = {1590, 950}; // screen pixels of the frame's bottom-right corner
    engine::Gui::queueEvent(e);
    e.type = engine::EventType::MouseUp;
    engine::Gui::queueEvent(e);
    engine::UiDriver::frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"Corner"}));
}

TEST_F(UiClickTest, ImmediateGuiControlsDrawnLaterDoNotGetATakenPress) {
    show(kTwoButtons);
    record({"A"});
    // Its own count hides the fixture's list of the same name. The button fills the frame, so it
    // lies under both taps, but it counts only the second, where no layout control took the press.
    struct Hud : engine::Component {
        int clicks = 0;
        void onGUI() override { clicks += engine::Gui::button({0, 0, 800, 480}, "all"); }
    };
    auto* hud = engine::GameObject::create("hud")->addComponent<Hud>();
    driver->tap({110, 110});
    driver->tap({700, 400});
    EXPECT_EQ(clicks, (std::vector<std::string>{"A"}));
    EXPECT_EQ(hud->clicks, 1);
}

TEST_F(UiClickTest, AClickHandlerMayChangeTheSceneAndTheOldScreenGoesWithIt) {
    engine::SceneManager::registerScene("First", [] {
        auto* ui = engine::GameObject::create("ui")->addComponent<engine::UiRoot>(engine::UiLayout::parse(
            R"({"controls": [{"kind": "button", "name": "Next", "size": [100, 100]}]})", "First"));
        ui->layout().bind<Button>("Next").click.connect([](Control&, MouseEvent&) { engine::SceneManager::loadScene("Second"); });
    });
    engine::SceneManager::registerScene("Second", [] {
        engine::GameObject::create("ui")->addComponent<engine::UiRoot>(engine::UiLayout::parse(
            R"({"controls": [{"kind": "label", "name": "Here", "size": [100, 100], "text": "second"}]})", "Second"));
    });
    // Switches at once, so Next is there before the events are queued. This test never calls
    // show(), so layout() has no root to read.
    ASSERT_TRUE(engine::SceneManager::loadSceneNow("First"));
    // A click, and a second one queued in the same frame while the load waits for the frame's end.
    driver.reset();
    for (int i = 0; i < 2; ++i) {
        queue(engine::EventType::MouseDown, {50, 50});
        queue(engine::EventType::MouseUp, {50, 50});
    }
    engine::UiDriver::frame();
    // Runs the new scene once. By now the old root must be gone, which the count of one UiRoot
    // checks.
    engine::UiDriver::frame();
    EXPECT_EQ(engine::SceneManager::activeSceneName(), "Second");
    auto roots = engine::GameObject::findObjectsOfType<engine::UiRoot>();
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_NE(roots[0]->layout().find("Here"), nullptr);
    engine::SceneManager::clearRegistryForTests();
}

TEST_F(UiClickTest, AHandlerMaySwapTheScreensLayout) {
    show(kTwoButtons);
    // The layout being replaced holds A, the very control whose click is running. References bound
    // earlier belong to that old layout, so the checks ask layout() again.
    layout().bind<Button>("A").click.connect([this](Control&, MouseEvent&) {
        root->setLayout(engine::UiLayout::parse(R"({"controls": [{"kind": "button", "name": "C", "size": [10, 10]}]})", "Next"));
    });
    driver->tap({110, 110});
    EXPECT_EQ(layout().name(), "Next");
    EXPECT_TRUE(driver->visible("C")); // the driver follows the new layout
}
