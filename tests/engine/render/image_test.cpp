/*
 * Checks pictures as grids of RGBA pixels that are saved to and read from PNG, and textures that
 * wrap such a picture. Failures come back as an empty result plus a log line, so the log capture
 * is set up before the failing call. A texture can also put off making its picture; a counter
 * raised inside the drawing function shows when, and how often, that happens.
 */
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

using namespace engine;

TEST(Image, PngRoundTripKeepsPixelsAndOrientation) {
    // Unequal sides and marks in opposite corners make swapped axes or a reversed row order show
    // up.
    Image img(3, 2, {0, 0, 0, 255});
    img.setPixel(0, 0, {255, 0, 0, 255});   // top-left
    img.setPixel(2, 1, {0, 0, 255, 128});   // bottom-right
    const std::string path = (std::filesystem::temp_directory_path() / "vantorel_image_test.png").string();
    ASSERT_TRUE(img.savePng(path));
    auto back = Image::loadPng(path);
    // The file goes before the first check that can end the test, so a failed load leaves nothing
    // behind; the pixels are already in memory.
    std::remove(path.c_str());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(back->pixel(2, 1), glm::u8vec4(0, 0, 255, 128));
    // With two rows, row 0 becomes row 1, so the red pixel moves from (0, 0) to (0, 1).
    back->flipVertically();
    EXPECT_EQ(back->pixel(0, 1), glm::u8vec4(255, 0, 0, 255));
}

TEST(Image, BadInputIsLoggedAndGivesNothing) {
    LogCapture log;
    EXPECT_FALSE(Image::loadPng("/nonexistent/picture.png"));
    const std::uint8_t junk[] = {1, 2, 3, 4};
    EXPECT_FALSE(Image::decodePng(junk, sizeof junk));
    EXPECT_EQ(Texture::loadPng("/nonexistent/picture.png"), nullptr);
    EXPECT_FALSE(Image().savePng("/tmp/never.png"));
    // One line for each of the four calls above: two missing files, four bytes that are no PNG,
    // and the saving of an empty picture.
    EXPECT_GE(log.count("Image:"), 4u);
    // Out-of-range pixel access is ignored rather than corrupting memory.
    Image small(1, 1);
    small.setPixel(5, 5, {1, 1, 1, 1});
    EXPECT_EQ(small.pixel(-1, 0), glm::u8vec4(0));
}

TEST(Texture, EditsBumpTheRevisionAndEmptyPicturesFallBackToWhite) {
    LogCapture log;
    Texture t(Image(), "Empty");
    EXPECT_EQ(t.width(), 1);
    EXPECT_EQ(t.image().pixel(0, 0), glm::u8vec4(255));
    EXPECT_TRUE(log.contains("Empty"));
    const auto r = t.revision();
    t.pixels().setPixel(0, 0, {0, 0, 0, 255});
    t.apply();
    // Only the state after both the edit and apply() is compared, so the test does not fix which
    // of them raises the number.
    EXPECT_GT(t.revision(), r);
}

TEST(Texture, APictureDrawnOnUseIsDrawnOnceWhenFirstMeasuredOrRead) {
    int draws = 0;
    auto t = Texture::drawnOnUse([&draws] { ++draws; return Image(4, 3, {9, 9, 9, 255}); }, "Lazy");
    // Asking whether the picture is drawn must not itself cause the drawing.
    EXPECT_FALSE(t->drawn());
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 3);
    EXPECT_EQ(t->image().pixel(3, 2), glm::u8vec4(9, 9, 9, 255));
    EXPECT_TRUE(t->drawn());
    EXPECT_EQ(draws, 1);
    // A picture set before anything asked replaces the drawing for good.
    auto set = Texture::drawnOnUse([&draws] { ++draws; return Image(4, 3); }, "Replaced");
    set->setImage(Image(2, 2, {1, 2, 3, 4}));
    EXPECT_EQ(set->width(), 2);
    // The counter is shared with the first texture, so a value still at 1 means the second drawing
    // function has not run.
    EXPECT_EQ(draws, 1);
    // A drawing that comes out empty keeps the white pixel, and says so.
    LogCapture log;
    auto empty = Texture::drawnOnUse([] { return Image(); }, "Blank");
    EXPECT_EQ(empty->image().pixel(0, 0), glm::u8vec4(255));
    EXPECT_TRUE(log.contains("Blank"));
}

TEST(Texture, APictureOfPromisedSizeIsMeasuredWithoutDrawingAndABrokenPromiseIsLogged) {
    int draws = 0;
    auto kept = Texture::drawnOnUse(4, 3, [&draws] { ++draws; return Image(4, 3); }, "Kept");
    EXPECT_EQ(kept->width(), 4);
    EXPECT_EQ(kept->height(), 3);
    EXPECT_EQ(draws, 0);
    LogCapture log;
    auto broken = Texture::drawnOnUse(4, 3, [] { return Image(5, 2); }, "Broken");
    // The order of these three checks matters. The promised 4 is answered first, reading the
    // picture then runs the drawing, and from there the real width of 5 replaces the promise.
    EXPECT_EQ(broken->width(), 4);
    EXPECT_EQ(broken->image().width(), 5);
    EXPECT_EQ(broken->width(), 5); // the drawing's own size from then on
    EXPECT_TRUE(log.contains("Broken"));
    EXPECT_FALSE(log.contains("Kept"));
}
