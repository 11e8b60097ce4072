#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/texture.hpp"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct FontFaceData;

// One glyph baked into an atlas: its pixel box in the atlas and its placement from the pen.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0; // atlas pixels
    float offsetX = 0.0f, offsetY = 0.0f;    // from the pen on the baseline to the box's top-left
    float advance = 0.0f;
    int index = 0;                            // glyph index in the face (kerning)
    bool fallback = false;                    // no face has a glyph for the code point
    bool fromFallbackFace = false;            // drawn from the CJK face: the main face lacks it
};

// The glyphs of one face at one pixel size, baked on demand into a texture that grows.
class FontAtlas {
public:
    FontAtlas(std::shared_ptr<FontFaceData> face, int pixelSize, std::string name);
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    int pixelSize() const { return pixelSize_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }   // negative
    float lineHeight() const { return lineHeight_; }
    bool valid() const { return face_ != nullptr; }

    const Glyph& glyph(char32_t codePoint);
    float kerning(const Glyph& a, const Glyph& b) const;
    // Refreshes the texture after new glyphs were baked.
    const std::shared_ptr<Texture>& texture();
    glm::vec4 uvRect(const Glyph& g) const; // u0, v0, u1, v1 with v from the top

private:
    Glyph bake(char32_t codePoint);
    bool place(int w, int h, int& x, int& y);

    std::shared_ptr<FontFaceData> face_;
    std::shared_ptr<FontFaceData> fallbackFace_;
    int pixelSize_;
    float scale_ = 0.0f;
    float fallbackScale_ = 0.0f;
    float ascent_ = 0.0f, descent_ = 0.0f, lineHeight_ = 0.0f;
    std::array<Glyph, 128> ascii_{};
    std::array<bool, 128> asciiBaked_{};
    std::unordered_map<char32_t, Glyph> others_;
    std::shared_ptr<Texture> texture_;
    bool dirty_ = false;
    bool fullLogged_ = false;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
};

// One glyph of laid-out text, in text units from the top-left of the layout rectangle.
struct PlacedGlyph {
    glm::vec2 position{0.0f};
    glm::vec2 size{0.0f};
    glm::vec4 uv{0.0f}; // u0, v0, u1, v1
};

struct TextSettings {
    float size = 14.0f;            // text units (virtual pixels)
    FontStyle style = FontStyle::Normal;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wordWrap = false;
    float pixelScale = 1.0f;       // device pixels per text unit: the atlas is baked at size x this
    float lineSpacing = 1.0f;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    glm::vec2 size{0.0f};          // of the laid-out block
    FontAtlas* atlas = nullptr;
    void clear() {
        glyphs.clear();
        lineWidths.clear();
        size = glm::vec2(0.0f);
        atlas = nullptr;
    }
};

// The DejaVu faces through stb_truetype: atlases per face and size, measuring, word wrap and
// alignment. A code point DejaVu lacks is drawn from a CJK face (found through fontconfig or a
// known path); one that no face has draws DejaVu's replacement glyph.
class Font {
public:
    // The atlas of a face at a pixel size (clamped to 1..256). A face whose file is missing falls
    // back to the regular face; with no font at all the atlas is invalid and text draws nothing.
    static FontAtlas& atlas(FontStyle style, int pixelSize);
    static std::string facePath(FontStyle style);
    // Where the .ttf files are read from; tests point it elsewhere. Drops every loaded face.
    static void setDirectory(std::string directory);
    static const std::string& directory();

    static glm::vec2 measure(std::string_view text, const TextSettings& settings);
    // Lays text out in a rectangle of the given size (a width <= 0 never wraps).
    static void layout(std::string_view text, const glm::vec2& rectSize, const TextSettings& settings, TextLayout& out);
    // The largest whole size from `largest` down to `smallest` at which one line of text is no
    // wider than `width` (`smallest` when none is).
    static float fittingSize(std::string_view text, float width, const TextSettings& settings, float largest, float smallest);
    // The text cut at a character boundary and ended with "…" so that it fits `width` on one line
    // (the text itself when it fits).
    static std::string ellipsized(std::string_view text, float width, const TextSettings& settings);
    // Code points of UTF-8 text; a bad byte reads as U+FFFD.
    static void decodeUtf8(std::string_view text, std::vector<char32_t>& out);
};

} // namespace engine
