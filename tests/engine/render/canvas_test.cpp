/*
 * Checks that 2D drawing calls arrive on the screen with the right place, clip, colour and font.
 * Each test sets a matrix or clips on the canvas, draws, and reads back what the null renderer
 * recorded in screen pixels. The canvas state is static, so it is reset before and after each test
 * to keep a matrix or clip from leaking into the next.
 */
#include <gtest/gtest.h>

#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/null_renderer.hpp"

using namespace engine;

class CanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Twice the 800 x 480 virtual frame, so a virtual unit covers two pixels and a missing
        // scale shows at once.
        Graphics::install(std::make_unique<NullRenderer>(1600, 960));
        Canvas::reset();
        null().beginFrame();
    }
    void TearDown() override {
        Canvas::reset();
        Graphics::install(nullptr);
    }
    NullRenderer& null() { return *Graphics::nullRenderer(); }
};

TEST_F(CanvasTest, VirtualFrameAndRotationCarryQuadsToTheScreen) {
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
    Canvas::drawRect({400, 240, 100, 50}, {1, 0, 0, 1});
    // The right-hand matrix applies first: the quad turns about its corner in virtual units and is
    // scaled afterwards. The corner stays at 800, 480 on screen, and the 50 units of height now
    // reach 100 pixels left, to x 700.
    Canvas::setMatrix(Canvas::virtualFrameMatrix() * Canvas::rotationAbout(90, {400, 240}));
    Canvas::drawRect({400, 240, 100, 50}, {0, 1, 0, 1});
    auto sprites = null().find(DrawRecord::Type::Sprite);
    ASSERT_EQ(sprites.size(), 2u);
    EXPECT_EQ(sprites[0].screenBounds, (Rect{800, 480, 200, 100}));
    // Turned a quarter about its corner: now 50 wide to the left and 100 tall downwards.
    EXPECT_NEAR(sprites[1].screenBounds.x, 700, 1e-3);
    EXPECT_NEAR(sprites[1].screenBounds.y, 480, 1e-3);
    EXPECT_NEAR(sprites[1].screenBounds.width, 100, 1e-3);
    EXPECT_NEAR(sprites[1].screenBounds.height, 200, 1e-3);
    EXPECT_EQ(sprites[1].color, glm::vec4(0, 1, 0, 1));
}

TEST_F(CanvasTest, ClipsNestAndAnEmptyClipDrawsNothing) {
    Canvas::pushClip({10, 10, 100, 100});
    Canvas::setMatrix(Canvas::translation({50, 50}));
    Canvas::pushClip({0, 0, 100, 100}); // screen 50..150, inside the first: 50..110
    Canvas::drawRect({0, 0, 10, 10}, glm::vec4(1));
    // Zero width makes this clip empty despite its height of 20, so neither the rectangle nor the
    // text may leave a record.
    Canvas::pushClip({0, 0, 0, 20});
    Canvas::drawRect({0, 0, 10, 10}, glm::vec4(1));
    Canvas::drawText({0, 0, 100, 20}, "hidden", TextSettings{});
    Canvas::popClip();
    Canvas::popClip();
    Canvas::popClip();
    EXPECT_EQ(Canvas::clipDepth(), 0);
    auto all = null().records();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_TRUE(all[0].clip.enabled);
    EXPECT_EQ(all[0].clip.rect, (Rect{50, 50, 60, 60}));
}

TEST_F(CanvasTest, TextIsRecordedWithItsGlyphBoxInsideTheRectangle) {
    Canvas::setMatrix(Canvas::virtualFrameMatrix());
    TextSettings s;
    s.size = 24;
    s.style = FontStyle::Italic;
    s.anchor = TextAnchor::MiddleCenter;
    const glm::vec2 size = Canvas::drawText({100, 100, 300, 60}, "Finish!", s, {1, 1, 0, 1});
    EXPECT_GT(size.x, 0.0f);
    auto texts = null().findText("Finish!");
    ASSERT_EQ(texts.size(), 1u);
    const DrawRecord& t = texts[0];
    EXPECT_EQ(t.fontStyle, FontStyle::Italic);
    EXPECT_EQ(t.fontSize, 24.0f);
    // Six letters and the exclamation mark.
    EXPECT_EQ(t.glyphs, 7u);
    // The block is centred in the rectangle (screen 200..800 x 200..320).
    EXPECT_GT(t.screenBounds.x, 200.0f);
    EXPECT_LT(t.screenBounds.xMax(), 800.0f);
    EXPECT_NEAR(t.screenBounds.center().x, 500.0f, 20.0f);
    EXPECT_NEAR(t.screenBounds.center().y, 260.0f, 20.0f);
    // Baked at the screen's resolution: the 24-unit text uses a 48-pixel atlas.
    EXPECT_NE(t.texture.find("Oblique.ttf 48"), std::string::npos);
}
