/*
 * Drives the controls as a player would and checks what they hold, signal and draw. Each test
 * shows a small JSON layout through the fixture and binds controls by name. It then sends input
 * through the driver or the event queue and reads back values, signals or the draw records of the
 * test screen. Queued events and the placing of flowing children are checked after a
 * UiDriver::frame(), which is what carries them out. Positions and sizes are picked so that the
 * expected numbers can be worked out by hand.
 */
#include <string>
#include <vector>

#include "engine/core/log.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_box.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/tab_container.hpp"
#include "engine/ui/tab_strip.hpp"
#include "engine/ui/text_box.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::Control;
using engine::Key;
using engine::MouseEvent;

TEST_F(UiTest, TextBoxTakesKeysOnlyWhileFocused) {
    show(R"({"controls": [
      {"kind": "textBox", "name": "Name", "position": [10, 10], "size": [200, 30], "maxLength": 6},
      {"kind": "button", "name": "Elsewhere", "position": [10, 100], "size": [50, 50]}]})");
    auto& box = layout().bind<engine::TextBox>("Name");
    std::vector<std::string> submitted;
    box.textSubmitted.connect([&](Control&, const std::string& t) { submitted.push_back(t); });

    // The event goes straight into the queue, because the driver's type() would give the box the
    // focus first.
    engine::Gui::queueEvent(engine::Event::typed('x'));
    engine::UiDriver::frame();
    EXPECT_EQ(box.text(), ""); // not focused yet

    ASSERT_TRUE(driver->type("Name", "Zoë A"));
    EXPECT_EQ(driver->text("Name"), "Zoë A");
    driver->key(Key::Backspace);
    driver->key(Key::Backspace);
    EXPECT_EQ(box.text(), "Zoë"); // a two-byte letter goes in one step
    driver->key(Key::Backspace);
    EXPECT_EQ(box.text(), "Zo");
    // Two letters are there already, so of the six typed characters only the first four fit under
    // the limit and the last two exclamation marks are dropped.
    ASSERT_TRUE(driver->type("Name", "rro!!!"));
    EXPECT_EQ(box.text(), "Zorro!"); // six characters at most
    // Home puts the caret before the Z, and Delete removes the character after the caret, not the
    // one before it as Backspace does.
    driver->key(Key::Home);
    driver->key(Key::Delete);
    EXPECT_EQ(box.text(), "orro!");
    // Return both submits the text and ends the editing, so the signal carries the text as it
    // stood and the focus is gone afterwards.
    driver->key(Key::Return);
    EXPECT_EQ(submitted, (std::vector<std::string>{"orro!"}));
    EXPECT_FALSE(box.hasFocus());

    // Five characters are in the box, so one more fits. It lands at the end although the caret was
    // last at the front, since the editing starts anew here.
    driver->type("Name", "a");
    driver->press("Elsewhere"); // a press elsewhere ends the editing
    engine::Gui::queueEvent(engine::Event::typed('b'));
    engine::UiDriver::frame();
    EXPECT_EQ(box.text(), "orro!a");
}

TEST_F(UiTest, TextBoxRefusesTextThatIsNotUtf8) {
    show(R"({"controls": [{"kind": "textBox", "name": "Name", "position": [10, 10], "size": [200, 30], "maxLength": 20}]})");
    auto& box = layout().bind<engine::TextBox>("Name");
    ASSERT_TRUE(box.setText("Ace"));
    engine::LogCapture log;
    // Three ways to be invalid: bytes that UTF-8 never uses, an encoded surrogate, and a character
    // missing its last byte. The text must be refused as a whole; keeping the readable start would
    // leave "ab" in the last case.
    for (const char* bad : {"Ace\xff\xfe\xc0\x80", "\xed\xa0\x80", "ab\xe6\x97"}) {
        EXPECT_FALSE(box.setText(bad));
        EXPECT_EQ(box.text(), "Ace");
    }
    EXPECT_EQ(log.count("not UTF-8 refused"), 3u);
    // Typed code points that no UTF-8 holds go nowhere.
    ASSERT_TRUE(driver->type("Name", "!"));
    // The first value is a surrogate and the second lies one past U+10FFFF, the last code point.
    // The box has the focus and room to spare, so only the values themselves can keep them out.
    for (char32_t c : {char32_t(0xD800), char32_t(0x110000)}) engine::Gui::queueEvent(engine::Event::typed(c));
    engine::UiDriver::frame();
    EXPECT_EQ(box.text(), "Ace!");
}

TEST_F(UiTest, SliderFollowsTheDragAndSnapsToItsStep) {
    // The thumb takes 16 of the 216 units, which leaves 200 units of travel for a range of 100, or
    // 2 units a step. The middle of the thumb runs from x 108 to 308, so the tap at 108 below
    // means 0.
    show(R"({"controls": [{"kind": "slider", "name": "Volume", "position": [100, 100], "size": [216, 20],
        "min": 0, "max": 100, "value": 50, "step": 1, "thumbWidth": 16}]})");
    auto& slider = layout().bind<engine::Slider>("Volume");
    std::vector<float> seen;
    slider.valueChanged.connect([&](Control&, float v) { seen.push_back(v); });
    EXPECT_TRUE(driver->dragSlider("Volume", 80.0f));
    EXPECT_FLOAT_EQ(slider.value(), 80.0f);
    EXPECT_FLOAT_EQ(*driver->fill("Volume"), 0.8f);
    driver->tap({108, 110}); // the far left of the track
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    // Values set from code follow the same rules as dragged ones: 33.4 snaps to 33, and 500 is
    // held at the maximum of 100.
    slider.setValue(33.4f);
    EXPECT_FLOAT_EQ(slider.value(), 33.0f);
    slider.setValue(500.0f);
    EXPECT_FLOAT_EQ(slider.value(), 100.0f);
    // Listeners get the value after snapping and clamping, once for each change. The drag to 80
    // reports no values from along the way.
    EXPECT_EQ(seen, (std::vector<float>{80.0f, 0.0f, 33.0f, 100.0f}));
}

TEST_F(UiTest, CheckBoxFlipsOnEachClick) {
    show(R"({"controls": [{"kind": "checkBox", "name": "UseAvatar", "size": [200, 30], "text": "Use picture",
        "children": [{"kind": "label", "name": "Hint", "position": [40, 0], "size": [100, 30]}]}]})");
    std::vector<bool> seen;
    layout().bind<engine::CheckBox>("UseAvatar").checkChanged.connect([&](Control&, bool on) { seen.push_back(on); });
    driver->press("UseAvatar");
    driver->press("Hint"); // its caption's child reaches the box as well
    // The layout gives no starting state. The first click reports true, so the box begins
    // unchecked, and the second click takes it back.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(*driver->fill("UseAvatar"), 0.0f);
}

TEST_F(UiTest, TabStripSelectsThePageOfItsContainer) {
    // The strip names its container, which stands after it in the layout, so the link has to work
    // although the pages come later. Buttons and pages are matched by order: Vip is the third
    // button and opens index 2.
    show(R"({"controls": [
      {"kind": "tabStrip", "name": "Tabs", "size": [300, 40], "tabContainer": "Pages", "selectedIndex": 0, "children": [
        {"kind": "button", "name": "Coins", "position": [0, 0], "size": [100, 40]},
        {"kind": "button", "name": "Cash", "position": [100, 0], "size": [100, 40]},
        {"kind": "button", "name": "Vip", "position": [200, 0], "size": [100, 40]}]},
      {"kind": "tabContainer", "name": "Pages", "position": [0, 40], "size": [300, 200], "children": [
        {"kind": "panel", "name": "CoinPage", "size": [300, 200]},
        {"kind": "panel", "name": "CashPage", "size": [300, 200]},
        {"kind": "panel", "name": "VipPage", "size": [300, 200]}]}]})");
    EXPECT_TRUE(driver->visible("CoinPage"));
    EXPECT_FALSE(driver->visible("VipPage"));
    driver->press("Vip");
    EXPECT_EQ(layout().bind<engine::TabContainer>("Pages").selectedIndex(), 2);
    EXPECT_FALSE(driver->visible("CoinPage"));
    EXPECT_TRUE(driver->visible("VipPage"));

    engine::LogCapture log;
    auto& pages = layout().bind<engine::TabContainer>("Pages");
    EXPECT_EQ(engine::UiLayout::parse(R"({"controls": [{"kind": "tabContainer", "name": "P", "children": [
        {"kind": "panel", "name": "A"}, {"kind": "panel", "name": "B"}]}]})", "Tabs")->find("B")->isVisible(), false)
        << "with no index given, the first page only is shown";
    // Three pages have the indices 0 to 2. An index past them is logged and the selection stays
    // where it was.
    pages.setSelectedIndex(3);
    EXPECT_EQ(pages.selectedIndex(), 2);
    EXPECT_TRUE(log.contains("no page 3"));
}

TEST_F(UiTest, ScrollPanelFlowCollapsesHiddenChildrenAndClipsInput) {
    show(R"({"controls": [{"kind": "scrollPanel", "name": "Rows", "position": [100, 100], "size": [200, 100],
        "flow": "vertical", "spacing": 10, "children": [
          {"kind": "button", "name": "Row 1", "size": [200, 40]},
          {"kind": "button", "name": "Row 2", "size": [200, 40]},
          {"kind": "button", "name": "Row 3", "size": [200, 40]}]}]})");
    auto& rows = layout().bind<engine::ScrollPanel>("Rows");
    auto& row3 = layout().bind<engine::Button>("Row 3");
    engine::UiDriver::frame();
    // Two rows of 40, each followed by a gap of 10, put the third at 100. That is exactly the
    // height of the panel, so the row starts where the visible part ends.
    EXPECT_EQ(row3.position(), glm::vec2(0, 100));
    EXPECT_FALSE(driver->press("Row 3")); // below the window: clipped away
    layout().bind<engine::Button>("Row 2").hide();
    engine::UiDriver::frame();
    EXPECT_EQ(row3.position(), glm::vec2(0, 50)); // Row 2 takes no room
    // The hidden row gives up its gap as well as its height: 40 + 10 + 40 = 90. With only the
    // height gone it would be 100.
    EXPECT_EQ(rows.contentSize(), glm::vec2(200, 90));
    EXPECT_TRUE(driver->press("Row 3"));
}

TEST_F(UiTest, DraggingAScrollPanelScrollsWithinItsContentAndCancelsTheClick) {
    // Three pages of 800 make 2400 units of content, and the panel shows 800 of them, so the
    // scroll position can run from 0 to 1600.
    show(R"({"controls": [{"kind": "scrollPanel", "name": "Pages", "size": [800, 300], "flow": "horizontal",
        "children": [
          {"kind": "button", "name": "Page 1", "size": [800, 300]},
          {"kind": "button", "name": "Page 2", "size": [800, 300]},
          {"kind": "button", "name": "Page 3", "size": [800, 300]}]}]})");
    int clicks = 0;
    layout().bind<engine::Button>("Page 1").click.connect([&](Control&, MouseEvent&) { ++clicks; });
    auto& pages = layout().bind<engine::ScrollPanel>("Pages");
    // Dragging to the left moves the content left and so raises the scroll position: -300 gives
    // +300.
    driver->dragScroll("Pages", {-300, 0});
    EXPECT_EQ(pages.scrollPosition(), glm::vec2(300, 0));
    // The press began on a button, but once the movement counts as a drag the button must not be
    // clicked on release.
    EXPECT_EQ(clicks, 0);
    driver->dragScroll("Pages", {-5000, 0});
    EXPECT_EQ(pages.scrollPosition(), glm::vec2(1600, 0));
    driver->dragScroll("Pages", {5000, 0});
    EXPECT_EQ(pages.scrollPosition(), glm::vec2(0, 0));
    driver->dragScroll("Pages", {3, 0}); // under the threshold it stays a press
    // The panel is back at its start, so Page 1 is under the finger again and its click is the one
    // counted.
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, FillAmountsAreClamped) {
    show(R"({"controls": [
      {"kind": "atlasSprite", "name": "Progress", "size": [100, 10], "fillAmount": 0.25},
      {"kind": "progressBar", "name": "Title", "size": [100, 10], "value": 0.5}]})");
    auto& sprite = layout().bind<engine::AtlasSprite>("Progress");
    EXPECT_FLOAT_EQ(*driver->fill("Progress"), 0.25f);
    // One value above the range, one below it and one inside, which must pass unchanged.
    for (const auto& [in, out] : {std::pair{1.5f, 1.0f}, {-2.0f, 0.0f}, {0.6f, 0.6f}}) {
        sprite.setFillAmount(in);
        EXPECT_FLOAT_EQ(sprite.fillAmount(), out);
    }
    auto& bar = layout().bind<engine::ProgressBar>("Title");
    bar.setRange(0, 300);
    // 450 in a range of 0 to 300 would be a fill of 1.5, which is held at 1.
    bar.setValue(450);
    EXPECT_FLOAT_EQ(*driver->fill("Title"), 1.0f);
}

TEST_F(UiTest, HorizontalFillDrawsThePartOfThePicture) {
    show(R"({"controls": [{"kind": "panel", "name": "Bar", "position": [10, 20], "size": [200, 10],
        "background": "white8"}]})");
    auto& sprite = layout().root().add(std::make_unique<engine::AtlasSprite>("Fill"));
    engine::UiImage img = *engine::UiResources::texture("white8");
    sprite.setImage(img);
    sprite.setPosition({0, 100});
    sprite.setSize({200, 10});
    sprite.setFillAmount(0.25f);
    // A quarter of the 200 units is 50. Filled from the left it would cover x 0 to 50; inverted it
    // keeps the right end and starts at 200 - 50 = 150.
    sprite.setInvertFill(true);
    // The exact number of sprites checked below needs the records of a single frame, so the screen
    // starts afresh just before the drawing.
    screen().beginFrame();
    engine::UiDriver::frame();
    const auto sprites = screen().find(engine::DrawRecord::Type::Sprite);
    // The panel's background is the first record, and the sprite, added to the root after it, is
    // the second.
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[1].screenBounds, (engine::Rect{150, 100, 50, 10})); // from the right
}

TEST_F(UiTest, ATransparentRowBackgroundLeavesTheLabelsOnItVisible) {
    show(R"({"controls": [{"kind": "panel", "name": "Row", "size": [300, 30], "color": [0, 0, 0, 0], "children": [
        {"kind": "label", "name": "Name", "size": [200, 30], "text": "Player"}]}]})");
    screen().beginFrame();
    engine::UiDriver::frame();
    const auto text = screen().findText("Player");
    ASSERT_EQ(text.size(), 1u);
    // The row's alpha of 0 belongs to its own background and must not be multiplied into its
    // children, or the label would vanish with it.
    EXPECT_EQ(text[0].color.a, 1.0f);
    EXPECT_TRUE(screen().find(engine::DrawRecord::Type::Sprite).empty()); // the clear panel draws nothing
}

TEST_F(UiTest, AButtonsBackgroundColourTintsItsPictureAndLeavesItsCaption) {
    show(R"({"controls": [{"kind": "button", "name": "play", "size": [120, 40], "text": "PLAY", "background": "white8",
        "backgroundColor": [0, 0, 0, 0.5]}]})");
    screen().beginFrame();
    engine::UiDriver::frame();
    const auto sprites = screen().find(engine::DrawRecord::Type::Sprite);
    ASSERT_EQ(sprites.size(), 1u);
    // The picture takes the background colour with its alpha, so black at 0.5 comes through as
    // given.
    EXPECT_EQ(sprites[0].color, glm::vec4(0, 0, 0, 0.5f));
    const auto caption = screen().findText("PLAY");
    ASSERT_EQ(caption.size(), 1u);
    // If the tint covered the whole button, the caption would come out at 0.5 as well.
    EXPECT_EQ(caption[0].color.a, 1.0f);
}
