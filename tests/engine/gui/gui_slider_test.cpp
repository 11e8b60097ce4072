#include "tests/engine/gui/gui_fixture.hpp"

using engine::Gui;
using engine::GuiDriver;

namespace {

// A 212-wide track with the default 12-wide thumb: 200 units of travel for 0..100.
const engine::Rect kTrack{100, 100, 212, 20};

} // namespace

class GuiSliderTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        onGUI([this] { value = Gui::horizontalSlider(kTrack, value, 0.0f, 100.0f); });
    }
    float value = 50.0f;
};

TEST_F(GuiSliderTest, PressOnTheTrackJumpsTheThumbUnderThePointer) {
    GuiDriver::press({156, 110}); // thumb centre at 156 -> left edge 150 -> 25 %
    frame();
    EXPECT_FLOAT_EQ(value, 25.0f);
    EXPECT_NE(Gui::hotControl(), 0);
    GuiDriver::release({156, 110});
    frame();
    EXPECT_EQ(Gui::hotControl(), 0);
}

TEST_F(GuiSliderTest, DragFromTheThumbKeepsItsGripAndStaysHotOutsideTheTrack) {
    GuiDriver::press({203, 110}); // on the thumb (left edge 200), 3 units in
    frame();
    EXPECT_FLOAT_EQ(value, 50.0f);
    GuiDriver::drag({253, 300}); // far below the track: still dragging
    frame();
    EXPECT_FLOAT_EQ(value, 75.0f);
    GuiDriver::drag({900, 300});
    frame();
    EXPECT_FLOAT_EQ(value, 100.0f);
    GuiDriver::release({900, 300});
    GuiDriver::drag({100, 110}); // released: no longer follows
    frame();
    EXPECT_FLOAT_EQ(value, 100.0f);
}

TEST_F(GuiSliderTest, ValueIsClampedToTheRange) {
    value = 250.0f;
    frame();
    EXPECT_FLOAT_EQ(value, 100.0f);
    value = -3.0f;
    frame();
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(GuiSliderTest, FirstControlOverTheTrackWinsThePress) {
    bool clicked = false;
    onGUI([this, &clicked] {
        clicked |= Gui::button({100, 100, 50, 20}, "over");
        value = Gui::horizontalSlider(kTrack, value, 0.0f, 100.0f);
    });
    GuiDriver::tap({110, 110});
    frame();
    EXPECT_TRUE(clicked);
    EXPECT_FLOAT_EQ(value, 50.0f);
}
