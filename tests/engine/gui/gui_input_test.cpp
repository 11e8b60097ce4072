#include "engine/input/input.hpp"
#include "engine/input/scripted_input.hpp"
#include "tests/engine/gui/gui_fixture.hpp"

using engine::Gui;

class GuiInputTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        auto source = std::make_unique<engine::ScriptedInput>();
        script = source.get();
        engine::Input::install(std::move(source));
        engine::Input::setScreenHeight(480.0f);
        onGUI([this] {
            ++passes;
            if (Gui::button({100, 100, 100, 100}, "b")) ++clicks;
        });
    }
    void TearDown() override {
        engine::Input::resetForTests();
        GuiTest::TearDown();
    }
    engine::ScriptedInput* script = nullptr;
    int clicks = 0;
    int passes = 0;
};

TEST_F(GuiInputTest, MouseActingAsAFingerMakesOnePassPerEventNotTwo) {
    // Device positions have the origin bottom-left: y 330 is 150 from the top of 480.
    script->mouseDown(0, {150, 330});
    script->mouseUp(0, {150, 330});
    frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(passes, 3); // down, up, repaint
    passes = 0;
    Gui::runPasses(); // a second round in the same frame takes no device event again
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiInputTest, FirstTouchScreenFingerIsThePointer) {
    script->touchDown(1, {150, 330});
    script->touchDown(2, {400, 100}); // a second finger does not press
    frame();
    EXPECT_NE(Gui::hotControl(), 0);
    script->touchUp(2, {150, 330});
    frame();
    EXPECT_EQ(clicks, 0);
    script->touchUp(1, {160, 320});
    frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(GuiInputTest, OtherMouseButtonsPressNothing) {
    script->mouseDown(1, {150, 330});
    script->mouseUp(1, {150, 330});
    frame();
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(passes, 1);
}
