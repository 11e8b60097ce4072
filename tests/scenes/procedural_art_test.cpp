/*
 * Checks the functions that paint UI pictures in memory, by image size and by single pixels chosen
 * where the shape decides the colour: a corner, a border, a tip, a gap. Pixel (0, 0) is the top
 * left, with y growing downwards. Colours go in as floats and come out as bytes, so expected
 * values pass through bytes(), and edges that may be blended are tested with a bound instead of an
 * exact value.
 */
#include <gtest/gtest.h>

#include <glm/common.hpp>

#include "engine/core/log.hpp"
#include "scenes/procedural_art.hpp"

using engine::Image;
using vantorel::ProceduralArt;

namespace {

const glm::vec4 kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};
const glm::u8vec4 kClear{0, 0, 0, 0};

// Rounds to the nearest byte, so 0.5 becomes 128 (from 127.5) and not 127.
glm::u8vec4 bytes(const glm::vec4& c) { return glm::u8vec4(glm::round(c * 255.0f)); }

// Counts exact matches in all four channels, so blended edge pixels are left out.
int countPixels(const Image& img, const glm::u8vec4& colour) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST(ProceduralArt, PicturesHaveTheirExactPixelSizes) {
    // The nine-slice size follows from its corner: 12 + 2 + 12 = 26.
    const struct {
        const char* name;
        Image image;
        int w, h;
    } cases[] = {
        {"frame", ProceduralArt::roundedFrame(152, 48, 10, 2, kRed, kWhite), 152, 48},
        {"nine-slice", ProceduralArt::nineSliceFrame(12, 2, kRed, kWhite).image, 26, 26},
        {"gradient", ProceduralArt::linearGradient(3, 200, kRed, kBlue), 3, 200},
        {"radial", ProceduralArt::radialGradient(64, 32, kWhite, kBlue), 64, 32},
        {"circle", ProceduralArt::circle(25, kRed), 25, 25},
        {"star", ProceduralArt::star(50, 5, 0.45f, kRed), 50, 50},
        {"arrow", ProceduralArt::arrow(30, 40, ProceduralArt::Direction::Up, kRed), 30, 40},
        {"icon", ProceduralArt::iconWithText(50, 50, kBlue, "N", 30, kWhite), 50, 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.image.width(), c.w) << c.name;
        EXPECT_EQ(c.image.height(), c.h) << c.name;
    }
}

TEST(ProceduralArt, RoundedFrameHasClearCornersABorderRingAndItsFill) {
    const Image f = ProceduralArt::roundedFrame(100, 40, 10, 3, kRed, kWhite);
    EXPECT_EQ(f.pixel(0, 0), kClear);
    EXPECT_EQ(f.pixel(99, 39), kClear);
    EXPECT_EQ(f.pixel(50, 0), bytes(kWhite));
    // With a border of 3, rows 0 to 2 are white and row 4 is already fill.
    EXPECT_EQ(f.pixel(50, 2), bytes(kWhite));
    EXPECT_EQ(f.pixel(50, 4), bytes(kRed));
    EXPECT_EQ(f.pixel(50, 20), bytes(kRed));
    EXPECT_EQ(f.pixel(0, 20), bytes(kWhite));
    // No border: the fill reaches the edge.
    EXPECT_EQ(ProceduralArt::roundedFrame(20, 20, 0, 0, kRed, kWhite).pixel(0, 0), bytes(kRed));
}

TEST(ProceduralArt, NineSliceFrameSlicesAtItsCorners) {
    // Corners of 8 around two middle columns give 18 columns, the middle ones being 8 and 9.
    const auto n = ProceduralArt::nineSliceFrame(8, 2, kBlue, kWhite);
    EXPECT_EQ(n.border.left, 8);
    EXPECT_EQ(n.border.bottom, 8);
    // The two middle columns are alike, so stretching them shows no seam.
    for (int y = 0; y < n.image.height(); ++y) EXPECT_EQ(n.image.pixel(8, y), n.image.pixel(9, y)) << y;
}

TEST(ProceduralArt, GradientsRunFromEndToEnd) {
    const Image v = ProceduralArt::linearGradient(2, 11, kRed, kBlue);
    EXPECT_EQ(v.pixel(1, 0), bytes(kRed));
    EXPECT_EQ(v.pixel(0, 10), bytes(kBlue));
    // Of 11 rows, row 5 lies exactly half-way, so red and blue are both 127.5, rounded to 128.
    EXPECT_EQ(v.pixel(0, 5), glm::u8vec4(128, 0, 128, 255));
    // The last argument turns the gradient: false runs it along x.
    const Image h = ProceduralArt::linearGradient(11, 2, kRed, kBlue, false);
    EXPECT_EQ(h.pixel(0, 1), bytes(kRed));
    EXPECT_EQ(h.pixel(10, 0), bytes(kBlue));
    const Image r = ProceduralArt::radialGradient(40, 40, kWhite, kBlue);
    EXPECT_EQ(r.pixel(0, 0), bytes(kBlue));
    // In an even size the centre falls between pixels 19 and 20, so this pixel is only nearly the
    // inner colour.
    EXPECT_GT(r.pixel(20, 20).r, 240);
}

TEST(ProceduralArt, CirclesAndRings) {
    // An odd size puts pixel 10 exactly in the centre.
    const Image disc = ProceduralArt::circle(21, kRed);
    EXPECT_EQ(disc.pixel(10, 10), bytes(kRed));
    EXPECT_EQ(disc.pixel(0, 0), kClear);
    EXPECT_EQ(disc.pixel(10, 0).a, 255); // the rim touches the edge
    // The third argument is the ring's thickness, so the middle stays clear.
    const Image ring = ProceduralArt::circle(21, kRed, 3);
    EXPECT_EQ(ring.pixel(10, 10), kClear);
    // The second of three ring rows, away from both edges, so the colour is full.
    EXPECT_EQ(ring.pixel(10, 1), bytes(kRed));
}

TEST(ProceduralArt, StarHasItsTipsAndGapsBetweenThem) {
    const Image s = ProceduralArt::star(100, 5, 0.4f, kRed);
    EXPECT_EQ(s.pixel(50, 50), bytes(kRed));
    EXPECT_EQ(s.pixel(50, 3), bytes(kRed)); // the top tip
    EXPECT_EQ(s.pixel(50, 97), kClear);     // between the two lower tips
    EXPECT_EQ(s.pixel(20, 15), kClear);     // between the top and the upper left tip
}

TEST(ProceduralArt, ArrowsPointTheirWay) {
    using D = ProceduralArt::Direction;
    // One pixel at the tip and one at a corner of the broad back, for an image of 40 by 40.
    const struct {
        D direction;
        int tipX, tipY, backX, backY;
    } cases[] = {{D::Right, 38, 20, 1, 1}, {D::Left, 1, 20, 38, 1}, {D::Up, 20, 1, 1, 38}, {D::Down, 20, 38, 1, 1}};
    for (const auto& c : cases) {
        const Image a = ProceduralArt::arrow(40, 40, c.direction, kRed);
        // The tip is narrow and may cover its pixel only in part, so more than half is enough.
        EXPECT_GT(a.pixel(c.tipX, c.tipY).a, 128) << static_cast<int>(c.direction);
        EXPECT_EQ(a.pixel(c.backX, c.backY).a, 255) << static_cast<int>(c.direction);
        // Tests the corner beside the tip by swapping the middle coordinate 20 for 1: Right gives
        // (38, 1) and Up gives (1, 1). It must be clear, or the shape would not narrow towards the
        // tip.
        EXPECT_EQ(a.pixel(c.tipX == 20 ? 1 : c.tipX, c.tipY == 20 ? 1 : c.tipY), kClear) << static_cast<int>(c.direction);
    }
}

TEST(ProceduralArt, IconTextIsWrittenInTheMiddleOfThePlate) {
    const Image plain = ProceduralArt::iconWithText(60, 40, kBlue, "", 24, kWhite);
    // Differs from the plain plate only in its text, so a pixel that differs between them belongs
    // to the letters.
    const Image icon = ProceduralArt::iconWithText(60, 40, kBlue, "VIP", 24, kWhite);
    int changed = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (icon.pixel(x, y) != plain.pixel(x, y)) {
                ++changed;
                // The letters must keep clear of the plate's edge: x from 4 to 56 and y from 6 to
                // 34.
                EXPECT_TRUE(x > 3 && x < 57 && y > 5 && y < 35) << x << "," << y;
            }
    EXPECT_GT(changed, 40);
    // Fewer than the changed pixels, because blended letter edges are not pure white.
    EXPECT_GT(countPixels(icon, bytes(kWhite)), 10);
}

TEST(ProceduralArt, BlendOverMixesByTheSourceAlphaAndClipsToTheTarget) {
    Image dst(4, 4, bytes(kBlue));
    const Image src(6, 6, {255, 0, 0, 128});
    // At offset 2, only 2 by 2 pixels of the source fall inside the target; the rest is cut off.
    ProceduralArt::blendOver(dst, src, 2, 2);
    EXPECT_EQ(dst.pixel(0, 0), bytes(kBlue));
    // The source alpha is 128 / 255, so red becomes 128 and blue keeps 255 - 128 = 127. The target
    // stays opaque.
    EXPECT_EQ(dst.pixel(3, 3), glm::u8vec4(128, 0, 127, 255));
}

TEST(ProceduralArt, UndrawableSizeIsLoggedAndGivesOneClearPixel) {
    engine::LogCapture log;
    const Image i = ProceduralArt::circle(0, kRed);
    // Even on failure the caller gets an image with a pixel to read.
    EXPECT_EQ(i.width(), 1);
    EXPECT_EQ(i.pixel(0, 0), kClear);
    EXPECT_TRUE(log.contains("not drawable"));
}
