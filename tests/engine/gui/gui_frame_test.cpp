/*
 * Checks how groups, matrices, colours and styles shape what the GUI draws and which taps it
 * accepts. Tests compare two views of a frame: the GUI's own record of its draw calls and the null
 * renderer's list of what reached the device in screen pixels. Input and drawing have to agree, so
 * several tests tap a point and also inspect the matching rectangle or clip.
 */
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/render/canvas.hpp"
#include "tests/engine/gui/gui_fixture.hpp"

using engine::Canvas;
using engine::Gui;
using engine::GuiDriver;
using engine::Rect;

namespace {

// Plain white, so a tint shows up unchanged; the name identifies the picture in the recorded
// draws.
std::shared_ptr<engine::Texture> picture(const char* name, int w = 4, int h = 4) {
    return engine::Texture::create(engine::Image(w, h, {255, 255, 255, 255}), name);
}

} // namespace

TEST_F(GuiTest, GroupsTranslateAndClipInput) {
    int clicks = 0;
    onGUI([&] {
        Gui::beginGroup({100, 100, 50, 50});
        // Reaches out of its group: only the part inside the group takes clicks.
        if (Gui::button({10, 10, 100, 100}, "g")) ++clicks;
        Gui::endGroup();
    });
    const struct {
        glm::vec2 p;
        int clicks;
    } cases[] = {{{120, 120}, 1}, {{149, 149}, 1}, {{160, 160}, 0}, {{105, 105}, 0}};
    for (const auto& c : cases) {
        clicks = 0;
        GuiDriver::tap(c.p);
        frame();
        EXPECT_EQ(clicks, c.clicks) << c.p.x << "," << c.p.y;
    }
}

TEST_F(GuiTest, NestedGroupsIntersectTheirClips) {
    int clicks = 0;
    Gui::setRecording(true);
    onGUI([&] {
        Gui::beginGroup({100, 100, 100, 100});
        Gui::beginGroup({50, 50, 100, 100}); // only (150..200) of the screen remains
        if (Gui::button({0, 0, 100, 100}, "n")) ++clicks;
        Gui::endGroup();
        Gui::endGroup();
    });
    // Inside the button's full rectangle, which reaches to 250, but outside the outer group, which
    // ends at 200.
    GuiDriver::tap({210, 210});
    GuiDriver::tap({190, 190});
    screen().beginFrame();
    frame();
    EXPECT_EQ(clicks, 1);
    const auto text = screen().find(engine::DrawRecord::Type::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_TRUE(text[0].clip.enabled);
    EXPECT_EQ(text[0].clip.rect, (Rect{150, 150, 50, 50})); // the device clips the drawing too
    ASSERT_EQ(Gui::recordedDraws().size(), 1u);
    // The record keeps the full rectangle and stores the clip beside it; the rectangle itself is
    // not cut down.
    EXPECT_EQ(Gui::recordedDraws()[0].rect, (Rect{150, 150, 100, 100}));
    EXPECT_EQ(Gui::recordedDraws()[0].clip, (Rect{150, 150, 50, 50}));
}

TEST_F(GuiTest, NonPositiveGroupClipsEverything) {
    for (const Rect group : {Rect{0, 0, 0, 100}, Rect{0, 0, 100, -5}}) {
        int clicks = 0;
        onGUI([&] {
            Gui::beginGroup(group);
            if (Gui::button({0, 0, 100, 100}, "hidden")) ++clicks;
            Gui::drawTexture({0, 0, 100, 100}, picture("t"));
            Gui::endGroup();
        });
        screen().beginFrame();
        Gui::setRecording(true);
        // The origin is the corner that the inclusive left and top edges would accept if the empty
        // size were ignored.
        GuiDriver::tap({0, 0});
        GuiDriver::tap({50, 50});
        frame();
        EXPECT_EQ(clicks, 0);
        EXPECT_TRUE(Gui::recordedDraws().empty()) << Gui::recordedText();
        // The pictures must not reach the device either, not even as fully clipped draws.
        EXPECT_EQ(screen().recordCount(), 0u);
    }
}

TEST_F(GuiTest, UnbalancedGroupsAreClosedAtTheEndOfThePass) {
    engine::LogCapture log;
    onGUI([&] { Gui::beginGroup({0, 0, 10, 10}); });
    frame();
    EXPECT_TRUE(log.contains("left open"));
    // The open group is closed when the pass ends, so its clip does not carry over into later
    // drawing.
    EXPECT_EQ(Canvas::clipDepth(), 0);
    // The opposite mistake, an end without a begin, is logged as well and does not stop the frame.
    onGUI([&] { Gui::endGroup(); });
    frame();
    EXPECT_TRUE(log.contains("endGroup without beginGroup"));
}

TEST_F(GuiTest, FrameScaleCarriesHudRectanglesToTheScreen) {
    // Twice the HUD's 800 x 480 in both directions, so the corner button at (700, 400) begins at
    // (1400, 800) on the screen.
    screen().setSize(1600, 960);
    bool clicked = false;
    onGUI([&] {
        Gui::setMatrix(Canvas::scale({1600.0f / 800.0f, 960.0f / 480.0f}));
        clicked |= Gui::button({700, 400, 100, 80}, "corner");
    });
    GuiDriver::tap({750, 440}); // the driver turns HUD points into screen pixels
    screen().beginFrame();
    frame();
    EXPECT_TRUE(clicked);
    const auto texts = screen().find(engine::DrawRecord::Type::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_GE(texts[0].screenBounds.x, 1400.0f);
    EXPECT_GE(texts[0].screenBounds.y, 800.0f);
}

TEST_F(GuiTest, RotationAboutAPivotTurnsDrawingAndInputOnTheScreen) {
    screen().setSize(1600, 960);
    int clicks = 0;
    onGUI([&] {
        Gui::setMatrix(Canvas::scale({2.0f, 2.0f}));
        Gui::rotateAroundPivot(90.0f, {100, 100});
        if (Gui::button({100, 100, 50, 10}, "r")) ++clicks; // after the turn it hangs down from the pivot
        // Turns back by the same angle about the same pivot, which undoes the rotation for later
        // calls.
        Gui::rotateAroundPivot(-90.0f, {100, 100});
    });
    // Clockwise on the screen: the bar's far end goes from (150, 100) to (100, 150) in HUD units.
    GuiDriver::tap({140, 105});
    frame();
    EXPECT_EQ(clicks, 0);
    // Turned back about the pivot, this point is (140, 105), inside the button. The tap above used
    // those numbers unturned and missed.
    GuiDriver::tap({95, 140});
    frame();
    EXPECT_EQ(clicks, 1);
    screen().beginFrame();
    frame();
    const auto sprites = screen().find(engine::DrawRecord::Type::Sprite);
    ASSERT_FALSE(sprites.empty());
    Rect box = sprites.front().screenBounds;
    // Collects only the smallest x and y over the background's pieces. Width and height are not
    // needed and stay zero.
    for (const auto& s : sprites) box = {std::min(box.x, s.screenBounds.x), std::min(box.y, s.screenBounds.y), 0, 0};
    EXPECT_NEAR(box.x, 180.0f, 0.5f); // 2 x (100 - 10)
    EXPECT_NEAR(box.y, 200.0f, 0.5f);
}

TEST_F(GuiTest, ColourTintsEverythingAndContentColourTintsTextAndButtonPictures) {
    const auto icon = picture("icon");
    onGUI([&] {
        Gui::setColor({1, 0.5f, 1, 1});
        Gui::setContentColor({0, 1, 1, 1});
        Gui::drawTexture({0, 0, 10, 10}, icon);
        Gui::label({0, 20, 100, 20}, "txt");
        // A style without a background, so the button records just its picture and the total comes
        // to three draws.
        engine::GuiStyle bare;
        Gui::button({0, 50, 10, 10}, icon, bare);
        Gui::setColor({1, 1, 1, 1});
        Gui::setContentColor({1, 1, 1, 1});
    });
    Gui::setRecording(true);
    frame();
    const auto& d = Gui::recordedDraws();
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0].color, glm::vec4(1, 0.5f, 1, 1)); // picture: GUI colour only
    // The two colours multiply per channel: (1, 0.5, 1) times (0, 1, 1) gives (0, 0.5, 1).
    EXPECT_EQ(d[1].color, glm::vec4(0, 0.5f, 1, 1)); // text: both
    EXPECT_EQ(d[2].color, glm::vec4(0, 0.5f, 1, 1)); // button picture: both
}

TEST_F(GuiTest, RecordedHudReadsAsText) {
    const auto bar = picture("nitroBar", 200, 20);
    onGUI([&] {
        Gui::setMatrix(Canvas::scale({1.0f, 1.0f}));
        // The group's offset is added to the recorded rectangle, so the picture drawn at (0, 0)
        // reads as (10, 5).
        Gui::beginGroup({10, 5, 100, 20});
        Gui::drawTexture({0, 0, 200, 20}, bar);
        Gui::endGroup();
        Gui::skin().label.fontSize = 25;
        Gui::skin().label.fontStyle = engine::FontStyle::Italic;
        Gui::setContentColor({1, 0, 0, 1});
        // The cosine and sine of 10 degrees, 0.985 and 0.174, appear in the recorded matrix.
        // Turning about the origin leaves its offset at zero.
        Gui::rotateAroundPivot(10.0f, {0, 0});
        Gui::label({30, 40, 100, 30}, "Pos");
        Gui::setMatrix(glm::mat3(1.0f));
        Gui::setContentColor({1, 1, 1, 1});
        // The skin is shared by later passes, so its changed fields are put back here.
        Gui::skin().label.fontSize = 0;
        Gui::skin().label.fontStyle = engine::FontStyle::Normal;
    });
    // The label keeps its unturned rectangle and lists the matrix separately, while the texture
    // line, drawn under an identity scale, names none.
    EXPECT_EQ(GuiDriver::drawnFrame(),
              "texture (10,5,200,20) tex=nitroBar color=(1,1,1,1) clip=(10,5,100,20)\n"
              "label (30,40,100,30) \"Pos\" size=25 italic wrap color=(1,0,0,1) "
              "matrix=(0.985,0.174,-0.174,0.985,0,0)\n");
}

TEST_F(GuiTest, BoxNineSlicesItsBackground) {
    engine::GuiStyle style;
    style.normal.background = picture("frame", 30, 30);
    // Borders of 10 on each side cut the 30 x 30 picture into nine parts of 10 x 10.
    style.border = {10, 10, 10, 10};
    onGUI([&] { Gui::box({0, 0, 100, 60}, "", style); });
    screen().beginFrame();
    frame();
    const auto sprites = screen().find(engine::DrawRecord::Type::Sprite);
    ASSERT_EQ(sprites.size(), 9u);
    // Corners keep their pixel size; the middle stretches.
    EXPECT_EQ(sprites[0].screenBounds, (Rect{0, 0, 10, 10}));
    // The parts come row by row, so index 4 is the middle: 100 - 20 = 80 wide and 60 - 20 = 40
    // high.
    EXPECT_EQ(sprites[4].screenBounds, (Rect{10, 10, 80, 40}));
    EXPECT_EQ(sprites[8].screenBounds, (Rect{90, 50, 10, 10}));
}

TEST_F(GuiTest, SkinStylesAreFoundByNameAndAnUnknownOneIsLoggedOnce) {
    engine::GuiSkin& skin = Gui::skin();
    // Upper and lower case do not matter in the lookup, and the result points at the skin's own
    // member, not at a copy.
    EXPECT_EQ(skin.findStyle("horizontalslider"), &skin.horizontalSlider);
    EXPECT_EQ(skin.findStyle("HorizontalSliderThumb"), &skin.horizontalSliderThumb);
    skin.customStyles.emplace_back("title");
    // The pointer leads into the vector, so it holds only until another style is added and the
    // storage moves.
    EXPECT_EQ(skin.findStyle("title"), &skin.customStyles.back());
    engine::LogCapture log;
    skin.getStyle("nope");
    // Repeats the miss on purpose: the second one must stay silent, so a style looked up in each
    // pass cannot flood the log.
    skin.getStyle("nope");
    EXPECT_EQ(log.count("no style named \"nope\""), 1u);
}
