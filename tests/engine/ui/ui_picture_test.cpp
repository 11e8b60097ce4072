/*
 * Builds a fixed screen, draws a frame and checks the recorded draws by colour, texture, bounds
 * and clip. Recording is switched on before that first frame, so each test begins with records to
 * search; a test that changes the screen has to draw another frame before looking again. Sprites
 * are mostly picked out by colour, so the colours of the test screen serve as identifiers. The
 * order of the records is the paint order, which the dialog test uses to tell what lies on top.
 */
#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/render/canvas.hpp"
#include "tests/engine/ui/test_screen.hpp"
#include "tests/engine/ui/ui_fixture.hpp"

using engine::DrawRecord;
using engine::Rect;

// The test screen on the null backend: what the picture test checks in pixels, checked here in
// the recorded draws.
class UiPictureTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // A fatal failure in SetUp makes the framework skip the test body, so no test searches the
        // records of a screen that was not built.
        ASSERT_TRUE(test_screen::build());
        engine::Gui::setRecording(true);
        screen().beginFrame();
        engine::UiDriver::frame();
    }
    // Compares all four channels, alpha included, and each must differ by less than 0.001. White
    // at alpha 0.6 is therefore not found when searching for opaque white.
    std::vector<DrawRecord> spritesColoured(const glm::vec4& c) {
        std::vector<DrawRecord> out;
        for (const DrawRecord& r : screen().find(DrawRecord::Type::Sprite))
            if (glm::all(glm::lessThan(glm::abs(r.color - c), glm::vec4(1e-3f)))) out.push_back(r);
        return out;
    }
};

TEST_F(UiPictureTest, EveryKindOfControlDrawsAtItsPlace) {
    const auto fuel = spritesColoured({0, 1, 0, 1});
    ASSERT_EQ(fuel.size(), 1u);
    EXPECT_EQ(fuel[0].screenBounds, (Rect{380, 20, 100, 20}));
    EXPECT_EQ(fuel[0].texture, "icons");

    EXPECT_TRUE(spritesColoured({0, 1, 1, 1}).empty()) << "hidden row drawn";
    const auto row4 = spritesColoured({1, 1, 1, 1});

    // Several sprites may be plain white, so the texture name singles out the list row; the first
    // match in paint order is taken.
    const auto inRows = std::find_if(row4.begin(), row4.end(), [](const DrawRecord& r) { return r.texture == "white"; });
    ASSERT_NE(inRows, row4.end());
    // The recorded bounds are those before clipping. The row spans y 188 to 228 while the clip
    // ends at 100 + 120 = 220, so its last 8 units are cut off on screen.
    EXPECT_EQ(inRows->screenBounds, (Rect{250, 188, 200, 40}));
    EXPECT_TRUE(inRows->clip.enabled);
    EXPECT_EQ(inRows->clip.rect, (Rect{250, 100, 200, 120}));

    EXPECT_EQ(spritesColoured({0.1f, 0.7f, 0.2f, 1}).size(), 1u);
    EXPECT_TRUE(spritesColoured({0.8f, 0.1f, 0.1f, 1}).empty()) << "unselected page drawn";
    EXPECT_EQ(screen().findText("OK").size(), 0u) << "hidden dialog drawn";
    for (const char* text : {"Vantorel\nTest", "PLAY", "Sound", "Racer", "1", "3", "Red", "Green"})
        EXPECT_EQ(screen().findText(text).size(), 1u) << text;
    // The nine-sliced header: nine slices of the frame texture.
    int slices = 0;
    // The comparison adds one for each sprite that uses the frame texture, so nothing else on this
    // screen may use it.
    for (const DrawRecord& r : screen().find(DrawRecord::Type::Sprite)) slices += r.texture == "frame";
    EXPECT_EQ(slices, 9);
}

TEST_F(UiPictureTest, HudDrawsRotatedItalicTextAndAClippedPicture) {
    // The whole recording is compared as text, so draw order and number formatting matter too. The
    // matrix is a turn of 10 degrees (cosine 0.985, sine 0.174) about the label's corner
    // (610,320): its x offset is 610 - 0.985 * 610 + 0.174 * 320, about 64.8. The clip leaves the
    // left 100 of the picture's 200 units.
    EXPECT_EQ(engine::Gui::recordedText(),
              "box (600,300,180,150) tex=gui-box color=(1,1,1,1)\n"
              "label (610,320,170,40) \"Pos 2/6\" size=30 italic wrap color=(1,0.922,0.016,1) "
              "matrix=(0.985,0.174,-0.174,0.985,64.835,-101.064)\n"
              "texture (600,460,200,20) tex=flag color=(1,1,1,1) clip=(600,460,100,20)\n");
    const auto text = screen().findText("Pos 2/6");
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].fontStyle, engine::FontStyle::Italic);
    EXPECT_EQ(text[0].fontSize, 30.0f);
    // Turned clockwise about its corner: the glyphs' box reaches further down than one line.
    EXPECT_GT(text[0].screenBounds.yMax(), 320.0f + 30.0f + 10.0f);
}

TEST_F(UiPictureTest, AShownDialogDrawsOverTheWholeScreenDimmedAndAHiddenOneDimsNothing) {
    const glm::vec4 dim{0, 0, 0, 0.6f};
    EXPECT_TRUE(spritesColoured(dim).empty()) << "no dialog shown";
    engine::UiRoot* root = engine::GameObject::findObjectOfType<engine::UiRoot>();
    ASSERT_TRUE(root);
    root->layout().find("Dialog")->show();
    // Showing the dialog adds no records by itself; they appear once another frame is drawn.
    screen().beginFrame();
    engine::UiDriver::frame();
    const auto dims = spritesColoured(dim);
    ASSERT_EQ(dims.size(), 1u);
    EXPECT_EQ(dims[0].screenBounds, (Rect{0, 0, 800, 480}));
    const auto records = screen().records();
    // Gives the index of the first record that matches, or the record count when none does. A
    // lower index was painted earlier and so lies underneath.
    const auto at = [&](auto pred) { return std::find_if(records.begin(), records.end(), pred) - records.begin(); };
    const auto dimAt = at([&](const DrawRecord& r) { return r.color == dim; });
    EXPECT_LT(at([](const DrawRecord& r) { return r.text == "PLAY"; }), dimAt) << "the screen lies under the dim";
    EXPECT_GT(at([](const DrawRecord& r) { return r.text == "OK"; }), dimAt) << "the dialog lies over it";
}
