/*
 * Checks how text is measured, wrapped, aligned, shortened and turned into glyphs. The tests go
 * through static calls of Font, which hand out an atlas for a style and size and read the font
 * files from one directory. That directory is state the whole process shares, so a test that
 * changes it has to put it back. Most expectations compare one measurement with another or allow a
 * tolerance, so they do not hang on exact glyph widths.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/render/font.hpp"

using namespace engine;

namespace {
// Everything not named here keeps its default, so a test that needs another style or pixel scale
// sets it on the returned copy.
TextSettings sized(float size, TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = false) {
    TextSettings s;
    s.size = size;
    s.anchor = anchor;
    s.wordWrap = wrap;
    return s;
}
} // namespace

TEST(Font, MeasureGrowsWithTextAndSizeAndStylesDiffer) {
    const glm::vec2 a = Font::measure("Lap 1/3", sized(20));
    const glm::vec2 b = Font::measure("Lap 1/3 and more", sized(20));
    const glm::vec2 c = Font::measure("Lap 1/3", sized(40));
    EXPECT_GT(a.x, 20.0f);
    EXPECT_GT(b.x, a.x);
    // Twice the size need not give exactly twice the width, so a tenth of the smaller one is
    // allowed: a width of 60 at size 20 may become 114 to 126 at size 40.
    EXPECT_NEAR(c.x, 2.0f * a.x, 0.1f * a.x);
    EXPECT_NEAR(c.y, 2.0f * a.y, 0.1f * a.y);
    TextSettings bold = sized(20);
    bold.style = FontStyle::Bold;
    EXPECT_GT(Font::measure("Lap 1/3", bold).x, a.x);
    // Two lines are taller than one.
    EXPECT_GT(Font::measure("one\ntwo", sized(20)).y, 1.8f * a.y);
    // A higher pixel scale bakes a finer atlas but keeps the size in text units.
    TextSettings fine = sized(20);
    fine.pixelScale = 2.0f;
    EXPECT_NEAR(Font::measure("Lap 1/3", fine).x, a.x, 0.06f * a.x);
}

TEST(Font, WordWrapBreaksAtSpacesWithinTheWidth) {
    TextLayout out;
    // Room for exactly two words plus one unit of slack, so the four words below must fall into
    // two lines of two and neither line may pass the limit.
    const float width = Font::measure("alpha beta", sized(16)).x + 1.0f;
    Font::layout("alpha beta alpha beta", {width, 0}, sized(16, TextAnchor::UpperLeft, true), out);
    ASSERT_EQ(out.lineWidths.size(), 2u);
    for (float w : out.lineWidths) EXPECT_LE(w, width);
    // Without wrapping the same text stays on one line.
    Font::layout("alpha beta alpha beta", {width, 0}, sized(16), out);
    EXPECT_EQ(out.lineWidths.size(), 1u);
    // A word longer than the width is broken inside rather than overflowing.
    Font::layout("abcdefghijklmnop", {30, 0}, sized(16, TextAnchor::UpperLeft, true), out);
    // There is no space to break at here, so more than two lines can only come from breaks between
    // letters.
    EXPECT_GT(out.lineWidths.size(), 2u);
    for (float w : out.lineWidths) EXPECT_LE(w, 30.0f);
}

TEST(Font, AlignmentPlacesTheBlockInTheRectangle) {
    struct Case {
        TextAnchor anchor;
        float expectLeft;  // fraction of the free width on the left
        float expectTop;   // fraction of the free height above
    } cases[] = {
        {TextAnchor::UpperLeft, 0, 0},     {TextAnchor::MiddleCenter, 0.5f, 0.5f},
        {TextAnchor::LowerRight, 1, 1},    {TextAnchor::UpperRight, 1, 0},
        {TextAnchor::LowerCenter, 0.5f, 1},
    };
    const glm::vec2 box(300, 100);
    TextLayout out;
    for (const Case& c : cases) {
        Font::layout("Hi", box, sized(20, c.anchor), out);
        ASSERT_FALSE(out.glyphs.empty());
        // The first glyph gives the left edge because "Hi" is a single line. Top and bottom need
        // every glyph, as the letters of a line can start at different heights.
        float left = out.glyphs.front().position.x, top = 1e9f, bottom = -1e9f;
        for (const auto& g : out.glyphs) {
            top = std::min(top, g.position.y);
            bottom = std::max(bottom, g.position.y + g.size.y);
        }
        // The width left over is what the anchor shares out. A block 20 wide in the 300 wide box
        // leaves 280, so the left edge is expected near 0, 140 or 280.
        const float freeW = box.x - out.size.x;
        // The 3 units leave room for the blank a glyph may carry at its left side.
        EXPECT_NEAR(left, c.expectLeft * freeW, 3.0f) << int(c.anchor);
        // Glyphs rarely fill the full height of their line, so the vertical check only asks that
        // they lie inside the placed block, give or take one unit.
        EXPECT_GE(top, c.expectTop * (box.y - out.size.y) - 1.0f) << int(c.anchor);
        EXPECT_LE(bottom, c.expectTop * (box.y - out.size.y) + out.size.y + 1.0f) << int(c.anchor);
    }
}

TEST(Font, MissingGlyphsAndBadBytesUseTheFallbackGlyph) {
    FontAtlas& atlas = Font::atlas(FontStyle::Normal, 18);
    EXPECT_FALSE(atlas.glyph(U'A').fallback);
    const Glyph& missing = atlas.glyph(0x10FFFD); // private use, not in DejaVu
    EXPECT_TRUE(missing.fallback);
    // The fallback must be a picture with some width, otherwise a missing character would vanish
    // from the text unnoticed.
    EXPECT_GT(missing.width, 0);
    std::vector<char32_t> cps;
    // The bytes C3 A9 are one character, U+00E9. FF can never occur in UTF-8, and E2 82 is a
    // three-byte character without its last byte. Each of these three bytes gives its own U+FFFD,
    // so seven bytes of this kind would never collapse into one mark; here the result has five
    // code points.
    Font::decodeUtf8("a\xC3\xA9\xFF\xE2\x82", cps);
    EXPECT_EQ(cps, (std::vector<char32_t>{U'a', 0xE9, 0xFFFD, 0xFFFD, 0xFFFD}));
    TextLayout out;
    Font::layout("\xFF", {0, 0}, sized(18), out);
    EXPECT_EQ(out.glyphs.size(), 1u); // drawn as the replacement glyph, not dropped
}

TEST(Font, ScriptsDejaVuLacksDrawFromTheCjkFace) {
    FontAtlas& atlas = Font::atlas(FontStyle::Bold, 20);
    for (char32_t cp : {U'\u738B', U'\u5C0F', U'\uAC00', U'\u3042'}) { // Han, Hangul, kana
        const Glyph& g = atlas.glyph(cp);
        EXPECT_FALSE(g.fallback) << std::hex << uint32_t(cp);
        EXPECT_TRUE(g.fromFallbackFace) << std::hex << uint32_t(cp);
        EXPECT_GT(g.width, 5) << std::hex << uint32_t(cp);
        EXPECT_GT(g.advance, 14.0f) << std::hex << uint32_t(cp); // full width, not a zero-width box
    }
    EXPECT_FALSE(atlas.glyph(U'\u00E9').fromFallbackFace); // DejaVu keeps what it has
    TextLayout out;
    TextSettings bold = sized(20);
    bold.style = FontStyle::Bold;
    // The six escaped bytes are U+738B and U+5C0F. With L and i they make four glyphs, since the
    // space adds to the width but has nothing to draw.
    Font::layout("Li \xE7\x8E\x8B\xE5\xB0\x8F", {0, 0}, bold, out);
    EXPECT_EQ(out.glyphs.size(), 4u);
    EXPECT_GT(out.size.x, 2 * 18.0f);
}

TEST(Font, LongTextsShrinkOrEndInAnEllipsisWithinTheirWidth) {
    const TextSettings bold = [] {
        TextSettings t = sized(16);
        t.style = FontStyle::Bold;
        return t;
    }();
    EXPECT_EQ(Font::fittingSize("12", 200, bold, 16, 8), 16.0f) << "fits as it is";
    // The last two arguments are the largest and the smallest size allowed. The result must lie
    // below 16 here because the number is too wide for 94 units at full size.
    const float size = Font::fittingSize("2,147,483,647", 94, bold, 16, 8);
    EXPECT_LT(size, 16.0f);
    TextSettings at = bold;
    at.size = size;
    EXPECT_LE(Font::measure("2,147,483,647", at).x, 94.0f);
    at.size = size + 1;
    EXPECT_GT(Font::measure("2,147,483,647", at).x, 94.0f) << "the largest size that fits";
    EXPECT_EQ(Font::fittingSize("WWWWWWWWWWWWWWWWWWWW", 20, bold, 16, 8), 8.0f) << "never below the floor";

    EXPECT_EQ(Font::ellipsized("Ace", 126, bold), "Ace");
    // The second name is nine characters of three bytes each, so a cut made by counting bytes
    // would usually land inside one of them.
    for (const std::string name : {"WWWWWWWWWWWWWWWWWWWW", "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E"}) {
        const std::string cut = Font::ellipsized(name, 126, bold);
        EXPECT_LE(Font::measure(cut, bold).x, 126.0f) << cut;
        ASSERT_GE(cut.size(), 3u);
        // The ellipsis U+2026 takes three bytes in UTF-8, which is why 3 is taken off here and in
        // the prefix check below.
        EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6") << cut;
        EXPECT_EQ(name.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0) << "a prefix of whole characters";
        std::vector<char32_t> cps;
        Font::decodeUtf8(cut, cps);
        EXPECT_EQ(std::count(cps.begin(), cps.end(), char32_t(0xFFFD)), 0) << "never cut inside a character";
    }
}

TEST(Font, AtlasGrowsAndKeepsEarlierGlyphs) {
    FontAtlas& atlas = Font::atlas(FontStyle::Italic, 64);
    // A copy, not a reference: the atlas grows below, and the position compared afterwards has to
    // be the one from before the growth.
    const Glyph first = atlas.glyph(U'W');
    const int before = atlas.texture()->height();
    // 255 code points at size 64 are meant to need more room than the texture has at first. The
    // returned glyphs are not used, as asking for one is enough to place it.
    for (char32_t c = 0x400; c < 0x4FF; ++c) atlas.glyph(c); // Cyrillic: many glyphs
    EXPECT_GT(atlas.texture()->height(), before);
    const Glyph again = atlas.glyph(U'W');
    EXPECT_EQ(again.x, first.x);
    EXPECT_EQ(again.y, first.y);
    // The glyph's pixels survived the growth.
    int covered = 0;
    // Each comparison adds 1 for a pixel more than half opaque. Unchanged coordinates alone would
    // not show that the old pixels were carried over to the larger texture.
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) covered += atlas.texture()->image().pixel(first.x + x, first.y + y).a > 128;
    EXPECT_GT(covered, 20);
}

TEST(Font, MissingFontFilesAreLoggedAndTextDrawsNothing) {
    const std::string saved = Font::directory();
    LogCapture log;
    Font::setDirectory("/nonexistent/fonts");
    TextLayout out;
    Font::layout("Hello", {100, 20}, sized(20), out);
    EXPECT_TRUE(out.glyphs.empty());
    EXPECT_EQ(Font::measure("Hello", sized(20)), glm::vec2(0.0f));
    EXPECT_TRUE(log.contains("DejaVuSans.ttf"));
    // Going back to the real directory must also undo the failed load. If the empty result for
    // this style and size were kept, the same layout would still give no glyphs instead of five.
    Font::setDirectory(saved);
    Font::layout("Hello", {100, 20}, sized(20), out);
    EXPECT_EQ(out.glyphs.size(), 5u);
}
