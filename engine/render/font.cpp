/*
 * Turns UTF-8 text into positioned glyph quads. Text is decoded to code points, broken into lines
 * and placed, while an atlas rasterises each glyph the first time it is asked for and caches it.
 * Faces, the Chinese fallback face and the atlases live in one registry shared by the whole
 * program, which setDirectory empties. Measuring, size fitting and shortening all run the same
 * layout, so they agree with what is drawn. After a layout has baked new glyphs, the picture
 * reaches the texture through FontAtlas::texture().
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <fontconfig/fontconfig.h>
#include <stb_truetype.h>

#include "engine/core/log.hpp"
#include "engine/core/shared_library.hpp"

// One list feeds both the struct's members and their lookup, so a function added here is declared
// and resolved together.
#define VANTOREL_FONTCONFIG_ENTRY_POINTS(X)                                                              \
    X(FcInitLoadConfigAndFonts) X(FcConfigDestroy) X(FcNameParse) X(FcConfigSubstitute)                   \
    X(FcDefaultSubstitute) X(FcFontMatch) X(FcPatternGetString) X(FcPatternDestroy)

namespace engine {

// info points into bytes, so bytes must not change once the font is initialised, and a copy of
// this struct would still point at the first one's buffer. Sharing it by pointer avoids both.
struct FontFaceData {
    std::string path;
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int fallbackIndex = 0;
};

namespace {

// tried and fallbackTried record attempts, not successes: a missing file is looked for once, not
// again for each new atlas.
struct Registry {
    std::string directory = "/usr/share/fonts/truetype/dejavu";
    std::map<FontStyle, std::shared_ptr<FontFaceData>> faces;
    std::map<FontStyle, bool> tried;
    std::shared_ptr<FontFaceData> fallbackFace;
    bool fallbackTried = false;
    std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases;
};

Registry& registry() {
    static Registry r;
    return r;
}

const char* fileName(FontStyle style) {
    switch (style) {
    case FontStyle::Bold: return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic: return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldAndItalic: return "DejaVuSans-BoldOblique.ttf";
    case FontStyle::Normal: break;
    }
    return "DejaVuSans.ttf";
}

std::shared_ptr<FontFaceData> loadFace(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto face = std::make_shared<FontFaceData>();
    face->path = path;
    face->bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file skips the offset lookup, which would read its header. Font 0 is taken, which
    // also makes the first face of a .ttc collection usable.
    const int offset = face->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->bytes.data(), offset)) {
        Log::error("Font: '" + path + "' is not a TrueType font");
        return nullptr;
    }
    face->fallbackIndex = stbtt_FindGlyphIndex(&face->info, 0xFFFD);
    return face;
}

// A face that draws Chinese: fontconfig's choice for the language, else one of the Debian
// packages' usual files. DejaVu has no CJK glyphs, and names from any nation must draw.
constexpr char32_t kHanProbe = 0x4E2D;

// Glyph index 0 means the face has no glyph for the character.
bool drawsHan(const std::shared_ptr<FontFaceData>& f) { return f && stbtt_FindGlyphIndex(&f->info, kHanProbe) != 0; }

struct FontconfigEntryPoints {
    VANTOREL_FONTCONFIG_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

// Opened for the one question below, so a run that draws no Chinese never maps it.
constinit SharedLibrary<FontconfigEntryPoints> fontconfig("libfontconfig.so.1", [](auto& t, const auto& find) {
    return VANTOREL_FONTCONFIG_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true;
});

// A configuration of its own, destroyed after the one question: fontconfig's process-wide one
// would stay allocated for the life of the process.
std::string fontconfigChoice() {
    const FontconfigEntryPoints* fc = fontconfig.get();
    if (!fc) return {};
    FcConfig* config = fc->FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string path;
    if (FcPattern* pattern = fc->FcNameParse(reinterpret_cast<const FcChar8*>(":lang=zh-cn"))) {
        // Both substitutions must come before the match: they complete the pattern with the
        // configured rules and defaults that matching relies on.
        fc->FcConfigSubstitute(config, pattern, FcMatchPattern);
        fc->FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = fc->FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            // The file string belongs to the match pattern, so it is copied into path before that
            // pattern is destroyed.
            if (fc->FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            fc->FcPatternDestroy(match);
        }
        fc->FcPatternDestroy(pattern);
    }
    fc->FcConfigDestroy(config);
    return path;
}

std::shared_ptr<FontFaceData> loadFallbackFace() {
    std::vector<std::string> candidates{fontconfigChoice(),
                                        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
                                        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                                        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf"};
    // The first candidate that really has the probe glyph wins. The check matters for fontconfig's
    // answer too, since it returns its closest font even when that one lacks Chinese. Its path is
    // empty when the library or a match is missing.
    for (const std::string& path : candidates) {
        if (path.empty()) continue;
        auto f = loadFace(path);
        if (drawsHan(f)) return f;
    }
    Log::warning("Font: no font with Chinese glyphs found (install fonts-wqy-microhei); such names draw as boxes");
    return nullptr;
}

std::shared_ptr<FontFaceData> fallbackFace() {
    Registry& r = registry();
    // The flag is set before the search, and a null result is kept as well, so the search and its
    // warning happen once until setDirectory clears them.
    if (!r.fallbackTried) {
        r.fallbackTried = true;
        r.fallbackFace = loadFallbackFace();
    }
    return r.fallbackFace;
}

// The face for a style, falling back to the bold face for bold italic and to the regular face.
std::shared_ptr<FontFaceData> face(FontStyle style) {
    Registry& r = registry();
    if (!r.tried[style]) {
        r.tried[style] = true;
        r.faces[style] = loadFace(Font::facePath(style));
        if (!r.faces[style]) Log::error("Font: cannot load '" + Font::facePath(style) + "'");
    }
    // The recursion ends at Normal: BoldAndItalic tries Bold, then Normal, while Bold and Italic
    // go straight to Normal. Null comes back only when the regular face is missing too.
    if (auto f = r.faces[style]) return f;
    if (style == FontStyle::BoldAndItalic) return face(FontStyle::Bold);
    if (style != FontStyle::Normal) return face(FontStyle::Normal);
    return nullptr;
}

} // namespace

// ---- FontAtlas -------------------------------------------------------------------------------

FontAtlas::FontAtlas(std::shared_ptr<FontFaceData> faceData, int pixelSize, std::string name)
    : face_(std::move(faceData)), pixelSize_(pixelSize) {
    // The width chosen here is final, as place() grows only the height. The picture starts as
    // white with zero alpha, so baking changes nothing but alpha and a tint colours the glyph
    // evenly.
    const int side = pixelSize <= 24 ? 256 : 512;
    texture_ = Texture::create(Image(side, side, {255, 255, 255, 0}), std::move(name));
    if (!face_) return;
    scale_ = stbtt_ScaleForMappingEmToPixels(&face_->info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info, &ascent, &descent, &gap);
    ascent_ = ascent * scale_;
    descent_ = descent * scale_;
    // descent is negative, so subtracting it adds to the height. Ascent 1900, descent -500 and gap
    // 100 at scale 0.01 give 25 pixels.
    lineHeight_ = (ascent - descent + gap) * scale_;
    fallbackFace_ = fallbackFace();
    // Each face has its own units per em, so the fallback needs its own scale to come out at the
    // same pixel size.
    if (fallbackFace_) fallbackScale_ = stbtt_ScaleForMappingEmToPixels(&fallbackFace_->info, static_cast<float>(pixelSize));
}

// Packs boxes left to right on shelves, with one empty pixel between neighbours and along the
// borders so that filtering does not pick up another glyph. In a 256-wide atlas with shelfX_ at
// 250, a 10-wide box would need 261, so it starts a new shelf below the tallest box of the current
// one. False means too wide, or no room at the height limit.
bool FontAtlas::place(int w, int h, int& x, int& y) {
    Image& img = texture_->pixels();
    if (w + 2 > img.width()) return false;
    if (shelfX_ + w + 1 > img.width()) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 1;
        shelfHeight_ = 0;
    }
    while (shelfY_ + h + 1 > img.height()) {
        if (img.height() >= 4096) return false;
        // Grow downwards; glyphs already placed keep their pixel boxes.
        Image bigger(img.width(), img.height() * 2, {255, 255, 255, 0});
        // The width is unchanged, so rows keep their length and one copy of the old bytes fills
        // the top of the bigger picture.
        std::memcpy(bigger.data(), img.data(), img.byteSize());
        img = std::move(bigger);
    }
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

Glyph FontAtlas::bake(char32_t codePoint) {
    Glyph g;
    if (!face_) return g;
    const stbtt_fontinfo* info = &face_->info;
    float scale = scale_;
    int index = stbtt_FindGlyphIndex(info, static_cast<int>(codePoint));
    // The main face is asked first and the fallback face only for what it lacks. info, scale and
    // index must switch together, since an index means nothing in another face.
    if (index == 0 && codePoint != 0 && fallbackFace_) {
        const int other = stbtt_FindGlyphIndex(&fallbackFace_->info, static_cast<int>(codePoint));
        if (other != 0) {
            info = &fallbackFace_->info;
            scale = fallbackScale_;
            index = other;
            g.fromFallbackFace = true;
        }
    }
    if (index == 0 && codePoint != 0) {
        g.fallback = true;
        // Back in the main face, this is its U+FFFD glyph, or glyph 0 if it lacks that one too.
        index = face_->fallbackIndex;
    }
    g.index = index;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(info, index, &advance, &bearing);
    g.advance = advance * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen on the baseline with y down, so y0 is negative for parts
    // above it: y0 = -11 and y1 = 0 give a height of 11 and an offsetY of -11.
    stbtt_GetGlyphBitmapBox(info, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    g.offsetX = static_cast<float>(x0);
    g.offsetY = static_cast<float>(y0);
    if (w <= 0 || h <= 0) return g; // blanks have no pixels
    int ax = 0, ay = 0;
    // With no room the glyph keeps its advance but has zero width, so layout leaves its space and
    // draws nothing. glyph() caches that result, so it is not baked again.
    if (!place(w, h, ax, ay)) {
        if (!fullLogged_) Log::warning("Font: atlas of size " + std::to_string(pixelSize_) + " is full");
        fullLogged_ = true;
        return g;
    }
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * h);
    stbtt_MakeGlyphBitmap(info, coverage.data(), w, h, w, scale, scale, index);
    Image& img = texture_->pixels();
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) img.setPixel(ax + xx, ay + yy, {255, 255, 255, coverage[yy * w + xx]});
    g.x = ax;
    g.y = ay;
    g.width = w;
    g.height = h;
    dirty_ = true;
    return g;
}

// The returned reference survives later calls: the ASCII array never moves, and unordered_map
// keeps its elements in place when it rehashes. Callers hold two glyphs at once and depend on
// this.
const Glyph& FontAtlas::glyph(char32_t cp) {
    if (cp < 128) {
        if (!asciiBaked_[cp]) {
            ascii_[cp] = bake(cp);
            asciiBaked_[cp] = true;
        }
        return ascii_[cp];
    }
    auto it = others_.find(cp);
    if (it == others_.end()) it = others_.emplace(cp, bake(cp)).first;
    return it->second;
}

float FontAtlas::kerning(const Glyph& a, const Glyph& b) const {
    if (!face_ || (!face_->info.kern && !face_->info.gpos)) return 0.0f;
    if (a.fromFallbackFace || b.fromFallbackFace) return 0.0f; // indices of another face
    return stbtt_GetGlyphKernAdvance(&face_->info, a.index, b.index) * scale_;
}

const std::shared_ptr<Texture>& FontAtlas::texture() {
    // Baking only marks the picture dirty, so a run of new glyphs costs one apply() here.
    if (dirty_) {
        texture_->apply();
        dirty_ = false;
    }
    return texture_;
}

glm::vec4 FontAtlas::uvRect(const Glyph& g) const {
    // Textures use v = 0 at the bottom row of the picture.
    const float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // v0 is the glyph's top edge and is larger than v1. In a 256 x 256 atlas, a 10 x 12 glyph at
    // (1, 1) gives v0 = 255/256 and v1 = 243/256. Growth of the atlas changes these values for
    // glyphs already placed.
    return {g.x / w, 1.0f - g.y / h, (g.x + g.width) / w, 1.0f - (g.y + g.height) / h};
}

// ---- Font ------------------------------------------------------------------------------------

std::string Font::facePath(FontStyle style) { return registry().directory + "/" + fileName(style); }

// Destroys the atlases, so references from atlas() and the atlas pointer in any TextLayout end
// here.
void Font::setDirectory(std::string dir) {
    Registry& r = registry();
    r.directory = std::move(dir);
    r.faces.clear();
    r.tried.clear();
    r.fallbackFace.reset();
    r.fallbackTried = false;
    r.atlases.clear();
}

const std::string& Font::directory() { return registry().directory; }

FontAtlas& Font::atlas(FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, 256);
    Registry& r = registry();
    // Keyed by the style asked for, so a style that fell back to the regular face still gets an
    // atlas of its own. The map holds pointers, which keeps each atlas at a fixed address.
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto it = r.atlases.find(key);
    if (it != r.atlases.end()) return *it->second;
    std::string name = std::string("FontAtlas ") + fileName(style) + " " + std::to_string(pixelSize);
    auto atlas = std::make_unique<FontAtlas>(face(style), pixelSize, std::move(name));
    return *r.atlases.emplace(key, std::move(atlas)).first->second;
}

void Font::decodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The last byte of the sequence must lie inside the text: a three-byte lead with one byte
        // after it fails here, before anything past the end is read.
        bool ok = i + static_cast<std::size_t>(extra) < s.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (cc & 0x3F);
        }
        // Only the lead byte is dropped, so what follows is decoded afresh: the bytes E4 41 give
        // U+FFFD and then 'A'.
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += 1 + extra;
    }
}

namespace {

// Code points from begin up to but not including end; width is in text units.
struct Line {
    std::size_t begin, end;
    float width;
};

// The first character of a line gets no kerning, so an advance depends on where its line begins.
float advanceOf(FontAtlas& atlas, const std::vector<char32_t>& cps, std::size_t i, std::size_t lineBegin, float k) {
    const Glyph& g = atlas.glyph(cps[i]);
    float adv = g.advance;
    if (i > lineBegin) adv += atlas.kerning(atlas.glyph(cps[i - 1]), g);
    return adv * k;
}

} // namespace

void Font::layout(std::string_view text, const glm::vec2& rectSize, const TextSettings& s, TextLayout& out) {
    out.clear();
    const float size = std::max(s.size, 0.0f);
    if (size <= 0.0f) return;
    // The atlas is baked at device size, and k converts back to text units. Size 14 at pixelScale
    // 1.6 is 22.4, baked at 22 pixels, with k = 14/22.
    const int px = std::clamp(static_cast<int>(std::lround(size * std::max(s.pixelScale, 0.01f))), 1, 256);
    FontAtlas& atlas = Font::atlas(s.style, px);
    out.atlas = &atlas;
    if (!atlas.valid()) return;
    const float k = size / px; // text units per atlas pixel

    static thread_local std::vector<char32_t> cps;
    static thread_local std::vector<Line> lines;
    decodeUtf8(text, cps);
    lines.clear();

    const bool wrap = s.wordWrap && rectSize.x > 0.0f;
    std::size_t begin = 0;
    float x = 0.0f;
    std::size_t lastSpace = SIZE_MAX;
    float widthAtSpace = 0.0f;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        const char32_t c = cps[i];
        if (c == '\n') {
            lines.push_back({begin, i, x});
            begin = i + 1;
            x = 0.0f;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (c == '\r') continue;
        float adv = advanceOf(atlas, cps, i, begin, k);
        // A space never causes a break; it may hang over the edge. With 10-unit characters and
        // width 50, "ab cd ef" passes the second space at x = 50 and breaks at 'e', giving a first
        // line of width 50 without that space. A word with no space before it is cut at the
        // character, and i > begin keeps at least one character on each line.
        if (wrap && i > begin && x + adv > rectSize.x && c != ' ') {
            if (lastSpace != SIZE_MAX && lastSpace >= begin) {
                lines.push_back({begin, lastSpace, widthAtSpace});
                begin = lastSpace + 1;
            } else {
                lines.push_back({begin, i, x});
                begin = i;
            }
            lastSpace = SIZE_MAX;
            x = 0.0f;
            // The carried-over characters are measured again because the first of them has lost
            // its kerning.
            for (std::size_t j = begin; j < i; ++j) x += advanceOf(atlas, cps, j, begin, k);
            adv = advanceOf(atlas, cps, i, begin, k);
        }
        if (c == ' ') {
            lastSpace = i;
            widthAtSpace = x;
        }
        x += adv;
    }
    // Always pushed, so empty text still counts as one line high and lines.size() - 1 below cannot
    // wrap around.
    lines.push_back({begin, cps.size(), x});

    const float lineHeight = atlas.lineHeight() * k * s.lineSpacing;
    // Spacing applies between lines only: three lines of height 20 at spacing 1.5 make 2 x 30 + 20
    // = 80.
    const float blockHeight = lineHeight * (lines.size() - 1) + atlas.lineHeight() * k;
    float maxWidth = 0.0f;
    for (const Line& l : lines) maxWidth = std::max(maxWidth, l.width);
    out.size = {maxWidth, blockHeight};

    const int anchor = static_cast<int>(s.anchor);
    // Relies on TextAnchor listing three columns per row: MiddleRight is 5, so column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3;
    const float boxW = rectSize.x > 0.0f ? rectSize.x : maxWidth;
    const float boxH = rectSize.y > 0.0f ? rectSize.y : blockHeight;
    // A block taller than its box gives a negative top when centred: 120 in 100 starts at -10 and
    // overhangs both edges equally.
    const float top = row == 0 ? 0.0f : row == 1 ? (boxH - blockHeight) * 0.5f : boxH - blockHeight;

    for (std::size_t li = 0; li < lines.size(); ++li) {
        const Line& l = lines[li];
        out.lineWidths.push_back(l.width);
        float pen = column == 0 ? 0.0f : column == 1 ? (boxW - l.width) * 0.5f : boxW - l.width;
        const float baseline = top + li * lineHeight + atlas.ascent() * k;
        for (std::size_t i = l.begin; i < l.end; ++i) {
            if (cps[i] == '\r') continue;
            const Glyph& g = atlas.glyph(cps[i]);
            // The same kerning as in the line-breaking pass, so the drawn text matches the
            // measured width. That pass has already baked these glyphs, so the atlas does not grow
            // while uvs are taken.
            if (i > l.begin) pen += atlas.kerning(atlas.glyph(cps[i - 1]), g) * k;
            if (g.width > 0) {
                PlacedGlyph pg;
                pg.position = {pen + g.offsetX * k, baseline + g.offsetY * k};
                pg.size = {g.width * k, g.height * k};
                pg.uv = atlas.uvRect(g);
                out.glyphs.push_back(pg);
            }
            pen += g.advance * k;
        }
    }
}

// A zero rectangle turns wrapping off, but newlines still break, so x is the widest line.
glm::vec2 Font::measure(std::string_view text, const TextSettings& settings) {
    static thread_local TextLayout scratch;
    layout(text, glm::vec2(0.0f), settings, scratch);
    return scratch.size;
}

float Font::fittingSize(std::string_view text, float width, const TextSettings& settings, float largest, float smallest) {
    TextSettings s = settings;
    // From 20.7 down to 12 this tries 20, 19 and so on to 13, then returns 12 unmeasured. Each
    // size tried may create its own atlas.
    for (float size = std::floor(largest); size > smallest; size -= 1.0f) {
        s.size = size;
        if (measure(text, s).x <= width) return size;
    }
    return smallest;
}

std::string Font::ellipsized(std::string_view text, float width, const TextSettings& settings) {
    if (measure(text, settings).x <= width) return std::string(text);
    static constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
    std::size_t end = text.size();
    std::string cut;
    // Cuts one whole character per round, then any trailing spaces, so the ellipsis follows a
    // letter. For the bytes 61 C3 A9, end moves from 3 past A9 to 1, leaving "a".
    while (end > 0) {
        do --end; // back to the start of a UTF-8 sequence
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80);
        cut.assign(text.substr(0, end));
        while (!cut.empty() && cut.back() == ' ') cut.pop_back();
        cut += kEllipsis;
        if (measure(cut, settings).x <= width) return cut;
    }
    // Reached when even the ellipsis alone is too wide, so this result can exceed width.
    return std::string(kEllipsis);
}

} // namespace engine
