/*
 * Paints the HUD's pictures in code and hands them to a MenuRenderer. One set of textures is built
 * on first use and shared by every HUD that apply fills; each texture holds a closure that paints
 * its picture later, when the image is wanted. The painting functions start from an Image or a
 * ProceduralArt frame and lay shapes and text over it from back to front, in pixels counted from
 * the picture's own top left corner. Pressed and released pictures are the same size, so one can
 * replace the other in the same rectangle.
 */
#include "scenes/hud_art.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/gui/gui_skin.hpp"
#include "engine/render/graphics.hpp"
#include "hud/menu_renderer.hpp"
#include "scenes/procedural_art.hpp"

namespace vantorel {

namespace {

using engine::Image;
using engine::Rect;
using engine::TextAnchor;
using engine::TextSettings;
using Art = ProceduralArt;
using TexturePtr = std::shared_ptr<engine::Texture>;

const glm::vec4 kClear{0, 0, 0, 0};
const glm::vec4 kWhite{1, 1, 1, 1};
const glm::vec4 kBlack{0, 0, 0, 1};
const glm::vec4 kPanel{0.08f, 0.10f, 0.16f, 0.92f};
const glm::vec4 kPanelEdge{0.55f, 0.65f, 0.85f, 1.0f};
const glm::vec4 kGold{1.0f, 0.80f, 0.15f, 1.0f};


// The defaults, bold and centred, suit plates and icons; captions that must start at a fixed x
// pass MiddleLeft, and those that end at one pass MiddleRight.
void text(Image& img, const Rect& r, const std::string& s, float size, const glm::vec4& colour,
          TextAnchor anchor = TextAnchor::MiddleCenter, engine::FontStyle style = engine::FontStyle::Bold) {
    TextSettings t;
    t.size = size;
    t.style = style;
    t.anchor = anchor;
    Art::drawText(img, r, s, t, colour);
}

Rect whole(const Image& img) { return {0, 0, static_cast<float>(img.width()), static_cast<float>(img.height())}; }

// A labelled plate; pressed plates are darker and sit a pixel lower.
Image plate(int w, int h, const glm::vec4& fill, const std::string& label, float size, bool pressed = false) {
    // Pressing scales the colour by 0.6 and leaves alpha alone: a green of 0.55 becomes 0.33 on a
    // plate that is just as opaque.
    const glm::vec4 body = pressed ? glm::vec4(glm::vec3(fill) * 0.6f, fill.a) : fill;
    // The corner radius is a quarter of the shorter side, so a 152 x 48 plate gets 12 and a 200 x
    // 50 plate 12.5.
    Image img = Art::roundedFrame(w, h, std::min(w, h) * 0.25f, 2.0f, body, pressed ? kWhite : kPanelEdge);
    Rect r = whole(img);
    // The shift applies to the label's rectangle; the frame fills the image in both states, so its
    // outline stays put when the pictures are swapped.
    if (pressed) r.y += 1.0f;
    text(img, r, label, size, kWhite);
    return img;
}

// The pause screen's quality and vibrate buttons are 100 x 50 at y 436, so their lowest 6 units
// fall off the 480-unit frame: the plate fills only the top 44.
Image bottomRowPlate(const glm::vec4& fill, const std::string& label, float size) {
    // The image keeps the button's full 50 so that it is not stretched, and 436 + 44 = 480 ends
    // the plate at the frame's edge. The label is centred in the 44 that can be seen, not in the
    // 50.
    Image img(100, 50);
    Art::blendOver(img, plate(100, 44, fill, label, size), 0, 0);
    return img;
}

// A round control plate (brake, nitro) with a ring.
Image roundPlate(int size, const glm::vec4& fill, const std::string& label, bool pressed) {
    Image img(size, size);
    // Unlike plate, pressing brightens here. The limit of 1 keeps a strong channel in range: a red
    // of 0.85 times 1.35 would be 1.15. The given alpha is ignored in favour of 0.95 or 0.7.
    const glm::vec4 body = pressed ? glm::vec4(glm::min(glm::vec3(fill) * 1.35f, glm::vec3(1.0f)), 0.95f)
                                   : glm::vec4(glm::vec3(fill), 0.7f);
    Art::blendOver(img, Art::circle(size, body));
    Art::blendOver(img, Art::circle(size, pressed ? kWhite : glm::vec4(1, 1, 1, 0.6f), 4.0f));
    // The letters scale with the plate: 110 pixels gives a text size of 22.
    text(img, whole(img), label, size * 0.2f, kWhite);
    return img;
}

// A size below one pixel is raised to one, so a rectangle is drawn even for a width or height of
// zero. The colour is blended over what is there, which lets the faint white stripes of the tables
// tint their panel instead of replacing it.
void fillRect(Image& img, int x0, int y0, int w, int h, const glm::vec4& c) {
    Art::blendOver(img, Art::roundedFrame(std::max(w, 1), std::max(h, 1), 0.0f, 0.0f, c, c), x0, y0);
}

// Source-over of one straight-alpha colour onto a pixel.
void blend(Image& img, int x, int y, const glm::vec4& c) {
    // Pixels outside the image are dropped here, so callers may draw shapes that run over the
    // edge.
    if (x < 0 || y < 0 || x >= img.width() || y >= img.height() || c.a <= 0.0f) return;
    const glm::vec4 d = glm::vec4(img.pixel(x, y)) / 255.0f;
    // The covered share of the old pixel is (1 - c.a). As the colours are not premultiplied, each
    // is weighted by its alpha and the sum divided by the new alpha. White at 0.5 over opaque
    // black gives alpha 1 and 0.5 grey, stored as 128.
    const float a = c.a + d.a * (1.0f - c.a);
    const glm::vec3 rgb = a > 0.0f ? (glm::vec3(c) * c.a + glm::vec3(d) * d.a * (1.0f - c.a)) / a : glm::vec3(0.0f);
    // The cast cuts off the fraction, so the added 0.5 rounds to the nearest value; the clamp
    // comes first, so the largest result is 255.5 and still fits a byte.
    const glm::vec4 out = glm::clamp(glm::vec4(rgb, a), 0.0f, 1.0f) * 255.0f + 0.5f;
    img.setPixel(x, y, glm::u8vec4(out));
}

// A line of `width` pixels, antialiased by 4 x 4 samples.
void line(Image& img, glm::vec2 a, glm::vec2 b, float width, const glm::vec4& c) {
    // The box to visit reaches width + 1 beyond the ends, more than the width / 2 + 0.5 at which
    // coverage falls to zero, so no part of the soft edge is cut off.
    const glm::vec2 lo = glm::min(a, b) - glm::vec2(width + 1), hi = glm::max(a, b) + glm::vec2(width + 1);
    const int x0 = std::max(0, static_cast<int>(lo.x)), y0 = std::max(0, static_cast<int>(lo.y));
    const int x1 = std::min(img.width() - 1, static_cast<int>(hi.x)), y1 = std::min(img.height() - 1, static_cast<int>(hi.y));
    const glm::vec2 d = b - a;
    // When both ends coincide the squared length is zero; the floor avoids dividing by it, t
    // becomes 0 and the line turns into a round dot.
    const float len2 = std::max(glm::dot(d, d), 1e-6f);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const glm::vec2 p(x + 0.5f, y + 0.5f);
            // t is the place along the segment nearest to the pixel centre. Clamping it to the
            // ends measures the pixels beyond them from the end point, which gives the line round
            // caps.
            const float t = std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f);
            const float dist = glm::length(p - (a + t * d));
            // Coverage follows from the distance of the pixel centre and falls from 1 to 0 over
            // one pixel. A width of 2.5 is solid up to 0.75 from the axis and gone at 1.75.
            const float cover = std::clamp(width * 0.5f + 0.5f - dist, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            blend(img, x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

// ---- the pictures ----

// The top bar and the nitro band over it share one size.
constexpr int kTopBarWidth = 500, kTopBarHeight = 64;

// The gauge leaves 12 pixels on either side (12 + 476 + 12 = 500). nitroBand puts its gradient at
// the same offset in a picture of the same size, so the two line up when drawn in one rectangle;
// move both together.
Image topBar() {
    Image img = Art::roundedFrame(kTopBarWidth, kTopBarHeight, 14.0f, 2.0f, {0.05f, 0.07f, 0.12f, 0.85f}, kPanelEdge);
    // The empty gauge band the nitro bar fills.
    fillRect(img, 12, 46, 476, 10, {0.15f, 0.18f, 0.25f, 1.0f});
    return img;
}

Image nitroBand() {
    Image img(kTopBarWidth, kTopBarHeight);
    Art::blendOver(img, Art::linearGradient(476, 10, {0.1f, 0.5f, 1.0f, 1.0f}, {0.3f, 1.0f, 1.0f, 1.0f}, false), 12, 46);
    return img;
}

constexpr int kMinimapFrameWidth = 124, kMinimapFrameHeight = 140;

Image minimapFrame() {
    // The map window sits at (29, 17) to (119, 127) of this picture: (30, 50, 90, 110) in the frame.
    // It ends at x 125 of the frame, clear of the notices from x 130.
    Image img = Art::roundedFrame(kMinimapFrameWidth, kMinimapFrameHeight, 10.0f, 2.0f, {0.05f, 0.07f, 0.12f, 0.85f}, kPanelEdge);
    // This rectangle is 2 pixels larger than the map window on each side and is painted first, so
    // what the green window leaves uncovered is a border 2 pixels wide.
    fillRect(img, 27, 15, 94, 114, kPanelEdge);
    fillRect(img, 29, 17, 90, 110, {0.12f, 0.3f, 0.12f, 1.0f});
    text(img, {0, 0, 124, 16}, "MAP", 11, kPanelEdge);
    return img;
}

Image playerArrow() {
    Image img(12, 12);
    Art::blendOver(img, Art::arrow(12, 12, Art::Direction::Up, {0.1f, 1.0f, 0.2f, 1.0f}));
    return img;
}

constexpr int kPauseWidth = 56, kPauseHeight = 32;

Image pauseButton(bool pressed) {
    Image img = Art::roundedFrame(kPauseWidth, kPauseHeight, 8.0f, 2.0f, pressed ? glm::vec4(0.35f, 0.4f, 0.5f, 0.95f) : kPanel,
                                  pressed ? kWhite : kPanelEdge);
    // Two bars 5 wide with 4 between them: 21 + 5 + 4 + 5 + 21 = 56 centres them across, and 8 +
    // 16 + 8 = 32 from top to bottom.
    fillRect(img, 21, 8, 5, 16, kWhite);
    fillRect(img, 30, 8, 5, 16, kWhite);
    return img;
}

// Indexed by the power-up's kind, like kKindLetters below; the two tables must keep the same
// order. Neither index is checked, so a kind has to lie in 0 to 5.
const glm::vec4 kKindColours[6] = {
    {0.9f, 0.35f, 0.1f, 1.0f}, {0.2f, 0.7f, 0.3f, 1.0f}, {0.2f, 0.5f, 1.0f, 1.0f},
    {0.1f, 0.8f, 0.9f, 1.0f},  {0.5f, 0.3f, 0.9f, 1.0f}, {0.9f, 0.2f, 0.3f, 1.0f},
};
const char* const kKindLetters[6] = {"ACC", "HND", "NX", "NR", "NT", "POL"};

Image powerUpIcon(int kind, int rank) {
    Image img = Art::roundedFrame(50, 50, 9.0f, 2.0f, kKindColours[kind], kWhite);
    text(img, {0, 4, 50, 28}, kKindLetters[kind], 15, kWhite);
    // Rank pips along the bottom: rank + 1 of five lit.
    for (int i = 0; i < 5; ++i) {
        const glm::vec4 c = i <= rank ? kGold : glm::vec4(0, 0, 0, 0.35f);
        // Pips 7 pixels wide start every 8 pixels from x 5, so the fifth ends at 44 inside the
        // icon's 50. Rank 0 lights one and rank 4 all five.
        Art::blendOver(img, Art::circle(7, c), 5 + i * 8, 36);
    }
    return img;
}

constexpr int kFlareSize = 48, kCracksWidth = 640, kCracksHeight = 400;

Image flare() { return Art::radialGradient(kFlareSize, kFlareSize, {0.6f, 0.85f, 1.0f, 1.0f}, {0.2f, 0.4f, 1.0f, 0.0f}); }

Image cracks() {
    Image img(kCracksWidth, kCracksHeight);
    // A fixed pattern: its own generator, so drawing it leaves the game's random sequence alone.
    std::uint32_t seed = 12345u;
    // A linear congruential step that wraps at 32 bits, as unsigned arithmetic does. The low bits
    // of such a generator vary least, so the top 24 are used; they fit a float exactly and give a
    // value from 0 up to but not including 1. The pattern depends on the order of the calls: one
    // more or one fewer changes every crack drawn after it.
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    const glm::vec4 crack{0.9f, 0.95f, 1.0f, 0.85f};
    for (const glm::vec2 centre : {glm::vec2(220, 160), glm::vec2(470, 270)}) {
        // The ring is 24 pixels across, so half of that is taken off to centre it on the point of
        // impact.
        Art::blendOver(img, Art::circle(24, {1, 1, 1, 0.5f}, 3.0f), static_cast<int>(centre.x) - 12,
                       static_cast<int>(centre.y) - 12);
        for (int ray = 0; ray < 11; ++ray) {
            glm::vec2 p = centre;
            // Eleven rays lie about 0.57 radians apart and each is turned by less than 0.4, so
            // they start out in order without looking evenly spaced.
            float angle = ray * 6.2831853f / 11.0f + next() * 0.4f;
            // next() stays below 1, so this gives 4 to 7 segments.
            const int segments = 4 + static_cast<int>(next() * 4.0f);
            for (int s = 0; s < segments; ++s) {
                const float len = 18.0f + next() * 35.0f;
                // Each segment bends by at most 0.3 radians from the one before, and the bends add
                // up, so a ray wanders without doubling back sharply. With up to 53 pixels a
                // segment it can leave the picture, where line and blend clip it.
                angle += (next() - 0.5f) * 0.6f;
                const glm::vec2 q = p + len * glm::vec2(std::cos(angle), std::sin(angle));
                // The segment at the impact is the thickest, so the cracks thin out as they run
                // away from it.
                line(img, p, q, s == 0 ? 2.5f : 1.5f, crack);
                p = q;
            }
        }
        for (int ringIndex = 1; ringIndex <= 2; ++ringIndex) {
            // The first ring has a radius of 30 to 40 pixels and the second 60 to 70. Each is
            // drawn as 16 chords whose ends move in or out by up to 4 pixels.
            const float r = 30.0f * ringIndex + next() * 10.0f;
            glm::vec2 prev = centre + glm::vec2(r, 0.0f);
            for (int k = 1; k <= 16; ++k) {
                const float a = k * 6.2831853f / 16.0f;
                const glm::vec2 q = centre + (r + (next() - 0.5f) * 8.0f) * glm::vec2(std::cos(a), std::sin(a));
                // Roughly three chords in ten are left out. The end point still moves on below, so
                // an omitted chord leaves a gap and the next one does not bridge it.
                if (next() > 0.3f) line(img, prev, q, 1.0f, crack);
                prev = q;
            }
        }
    }
    return img;
}

Image settingsBackground() {
    Image img = Art::linearGradient(800, 480, {0.05f, 0.08f, 0.16f, 0.96f}, {0.02f, 0.03f, 0.07f, 0.96f});
    const glm::vec4 caption{0.75f, 0.85f, 1.0f, 1.0f};
    text(img, {236, 126, 340, 22}, "MUSIC", 16, caption, TextAnchor::MiddleLeft);
    text(img, {236, 194, 340, 22}, "SOUND", 16, caption, TextAnchor::MiddleLeft);
    text(img, {236, 264, 340, 22}, "SENSITIVITY", 16, caption, TextAnchor::MiddleLeft);
    // The grooves have the x and the width, 236 and 340, of the slider picture in build. Each
    // starts 4 below its row and is 12 high, the height of barStrip.
    for (int y : {150, 218, 288}) fillRect(img, 236, y + 4, 340, 12, {0.15f, 0.18f, 0.25f, 1.0f});
    text(img, {616, 95, 144, 24}, "STEERING", 16, caption);
    text(img, {235, 410, 190, 24}, "QUALITY", 16, caption);
    text(img, {418, 410, 279, 24}, "VIBRATE", 16, caption);
    text(img, {25, 90, 152, 24}, "PAUSED", 20, kWhite);
    return img;
}

Image headerStrip() {
    Image img = Art::linearGradient(800, 26, {0.85f, 0.9f, 1.0f, 1.0f}, {0.65f, 0.72f, 0.85f, 1.0f});
    // With a 16-pixel star, 5 pixels above and below centre it in the strip's 26.
    Art::blendOver(img, Art::star(16, 5, 0.45f, kGold), 200, 5);
    return img;
}

Image barStrip() { return Art::linearGradient(8, 12, {0.3f, 0.8f, 1.0f, 1.0f}, {0.1f, 0.4f, 0.9f, 1.0f}); }

// The picture shows both the choice and its state: the name sits in the band from y 20 to 70 and
// ON or OFF from 72 to 102. The unlit form also dims the letters.
Image steeringPlate(const std::string& label, bool lit) {
    Image img = Art::roundedFrame(144, 120, 14.0f, 3.0f, lit ? glm::vec4(0.15f, 0.55f, 0.25f, 0.95f) : kPanel,
                                  lit ? glm::vec4(0.5f, 1.0f, 0.5f, 1.0f) : kPanelEdge);
    text(img, {0, 20, 144, 50}, label, 22, lit ? kWhite : glm::vec4(0.6f, 0.65f, 0.75f, 1.0f));
    text(img, {0, 72, 144, 30}, lit ? "ON" : "OFF", 16, lit ? kWhite : glm::vec4(0.6f, 0.65f, 0.75f, 1.0f));
    return img;
}

// The arrows sit where their buttons take clicks: "down" at x 0 to 44, "next" at x 31 to 50.
Image arrowButton(bool next, bool pressed) {
    // Both arrows keep the full 152 x 48 picture and differ in where the 16-pixel arrow lies: x 32
    // to 48 for next and 20 to 36 for down, each inside its click range. 11 + 26 + 11 centres them
    // in the height.
    Image img(152, 48);
    const glm::vec4 c = pressed ? kWhite : glm::vec4(0.75f, 0.85f, 1.0f, 1.0f);
    if (next)
        Art::blendOver(img, Art::arrow(16, 26, Art::Direction::Right, c), 32, 11);
    else
        Art::blendOver(img, Art::arrow(16, 26, Art::Direction::Left, c), 20, 11);
    return img;
}

Image standingsFrame() {
    Image img = Art::roundedFrame(800, 328, 18.0f, 3.0f, kPanel, kPanelEdge);
    const glm::vec4 caption{0.75f, 0.85f, 1.0f, 1.0f};
    text(img, {330, 86, 200, 22}, "DRIVER", 14, caption, TextAnchor::MiddleLeft);
    text(img, {550, 86, 200, 22}, "CAR", 14, caption, TextAnchor::MiddleLeft);
    for (int i = 0; i < 6; ++i) {
        // Rows are 36 apart, so the sixth starts at 290 and its stripe ends at 322, inside the 328
        // of the frame. Another row would need a taller picture or a smaller step.
        const float y = 110.0f + 36.0f * i;
        fillRect(img, 280, static_cast<int>(y) + 2, 500, 30, {1, 1, 1, i % 2 ? 0.04f : 0.08f});
        text(img, {285, y, 36, 30}, std::to_string(i + 1), 18, kGold);
    }
    return img;
}

// Holds the captions and placings; the winner's name and the times themselves are not part of the
// picture. The strip behind the winner's row starts at x 110, past the start of its caption.
Image timeTrialBackground() {
    Image img = Art::roundedFrame(800, 328, 18.0f, 3.0f, kPanel, kPanelEdge);
    const glm::vec4 caption{0.75f, 0.85f, 1.0f, 1.0f};
    text(img, {40, 110, 80, 30}, "WINNER", 14, caption, TextAnchor::MiddleLeft);
    fillRect(img, 110, 112, 660, 32, {1, 1, 1, 0.08f});
    text(img, {40, 160, 300, 24}, "TARGET TIMES", 14, caption, TextAnchor::MiddleLeft);
    text(img, {120, 190, 80, 40}, "1st", 18, kWhite, TextAnchor::MiddleLeft);
    text(img, {120, 232, 80, 40}, "2nd", 18, {0, 1, 0, 1}, TextAnchor::MiddleLeft);
    text(img, {120, 273, 80, 40}, "3rd", 18, {1, 0.922f, 0.016f, 1}, TextAnchor::MiddleLeft);
    text(img, {530, 160, 240, 24}, "YOUR TIME", 14, caption, TextAnchor::MiddleLeft);
    return img;
}

Image statisticsFrame() {
    Image img = Art::roundedFrame(800, 328, 18.0f, 3.0f, kPanel, kPanelEdge);
    const glm::vec4 caption{0.75f, 0.85f, 1.0f, 1.0f};
    const char* rows[] = {"DRIFT", "AIR", "NITRO EARNED", "COINS", "OBSTACLES", "NITRO USED"};
    // The steps between rows vary from 35 to 38, so the heights are listed and not computed; each
    // entry belongs to the caption at the same index in rows.
    const float ys[] = {110, 145, 183, 220, 255, 292};
    for (int i = 0; i < 6; ++i) text(img, {420, ys[i], 170, 30}, rows[i], 15, caption, TextAnchor::MiddleRight);
    text(img, {75, 125, 300, 28}, "REWARD", 16, caption, TextAnchor::MiddleLeft);
    text(img, {75, 235, 300, 28}, "SCORE", 16, caption, TextAnchor::MiddleLeft);
    return img;
}

Image wordPicture(int w, int h, const std::string& word, const glm::vec4& colour) {
    Image img(w, h);
    text(img, whole(img), word, 26, colour);
    return img;
}

// The shared set. The fields name the pictures for apply, while all holds the same textures again
// in a list, so they can be walked without naming each one. Power-up icons are stored at kind * 5
// + rank, so their array needs room for 30.
struct Pictures {
    TexturePtr minimapBackground, playerIndicator, enemyIndicator, policeIndicator;
    TexturePtr brakeUp, brakeDown, nitroUp, nitroDown, pauseUp, pauseDown, touchPosImage;
    TexturePtr topMenu, nitroBar, flareEffect, brokenGlass;
    std::array<TexturePtr, MenuRenderer::POWER_UP_ICON_COUNT> powerUpItem;
    TexturePtr settingsFrame, header, bar;
    std::shared_ptr<engine::GuiSkin> skin;
    TexturePtr low, medium, high, onButton, offButton, touchOn, touchOff, tiltOn, tiltOff;
    TexturePtr resumeUp, resumeDown, retryUp, retryDown, quitRaceUp, quitRaceDown;
    TexturePtr settingNext, settingNextUp, settingDown, settingDownUp;
    TexturePtr preGameOverImage, timeTrialFrame, gameOverFrame, winGameImage, loseGameImage, starImage;
    TexturePtr restartUp, restartDown, nextUp, nextDown, mainMenuUp, mainMenuDown;
    std::shared_ptr<const engine::GuiFont> numberFont, textFont;
    int count = 0;
    std::vector<TexturePtr> all;
};

Pictures build() {
    Pictures p;
    int n = 0;
    // Each picture is drawn when it is first drawn on screen or measured.
    auto t = [&n, &p](std::function<Image()> draw, const std::string& name) {
        // The helper returns its own copy of the pointer, not a reference into p.all, whose
        // elements move when the vector grows.
        ++n;
        return p.all.emplace_back(engine::Texture::drawnOnUse(std::move(draw), "hud-" + name));
    };
    // The pictures the screens measure when they are built: their sizes are known, so a run that
    // draws nothing never draws them (nor loads a font for them).
    auto sized = [&n, &p](int width, int height, std::function<Image()> draw, const std::string& name) {
        // The size given here answers a measurement before the picture exists, so each call passes
        // the same constants its painting function uses; they must change together.
        ++n;
        return p.all.emplace_back(engine::Texture::drawnOnUse(width, height, std::move(draw), "hud-" + name));
    };
    constexpr int kPedal = 110;
    // The painting closures below capture by value because they run after this function has
    // returned; a reference to these colours, or to the kind and rank of the loop, would then
    // point at dead variables.
    const glm::vec4 red{0.85f, 0.15f, 0.1f, 1.0f}, blue{0.1f, 0.45f, 0.95f, 1.0f};
    const glm::vec4 buttonFill{0.16f, 0.3f, 0.55f, 0.95f}, goFill{0.15f, 0.55f, 0.25f, 0.95f};

    p.minimapBackground = sized(kMinimapFrameWidth, kMinimapFrameHeight, [=] { return minimapFrame(); }, "minimap-frame");
    p.playerIndicator = t([=] { return playerArrow(); }, "player-marker");
    p.enemyIndicator = t([=] { return Art::circle(8, {1.0f, 0.15f, 0.1f, 1.0f}); }, "enemy-marker");
    p.policeIndicator = t([=] { return Art::circle(12, {0.2f, 0.45f, 1.0f, 1.0f}); }, "police-marker");
    p.brakeUp = sized(kPedal, kPedal, [=] { return roundPlate(kPedal, red, "BRAKE", false); }, "brake-up");
    p.brakeDown = sized(kPedal, kPedal, [=] { return roundPlate(kPedal, red, "BRAKE", true); }, "brake-down");
    p.nitroUp = sized(kPedal, kPedal, [=] { return roundPlate(kPedal, blue, "NITRO", false); }, "nitro-up");
    p.nitroDown = sized(kPedal, kPedal, [=] { return roundPlate(kPedal, blue, "NITRO", true); }, "nitro-down");
    p.pauseUp = sized(kPauseWidth, kPauseHeight, [=] { return pauseButton(false); }, "pause-up");
    p.pauseDown = sized(kPauseWidth, kPauseHeight, [=] { return pauseButton(true); }, "pause-down");
    p.touchPosImage = t([=] { return Art::circle(100, {1, 1, 1, 0.7f}, 5.0f); }, "touch-marker");
    p.topMenu = sized(kTopBarWidth, kTopBarHeight, [=] { return topBar(); }, "top-bar");
    p.nitroBar = sized(kTopBarWidth, kTopBarHeight, [=] { return nitroBand(); }, "nitro-bar");
    p.flareEffect = sized(kFlareSize, kFlareSize, [=] { return flare(); }, "flare");
    p.brokenGlass = sized(kCracksWidth, kCracksHeight, [=] { return cracks(); }, "broken-glass");
    // Kind is the outer index: kind 2 at rank 3 lands at 2 * 5 + 3 = 13.
    for (int kind = 0; kind < 6; ++kind)
        for (int rank = 0; rank < 5; ++rank)
            p.powerUpItem[kind * 5 + rank] =
                t([=] { return powerUpIcon(kind, rank); }, "power-up-" + std::to_string(kind) + "-" + std::to_string(rank));

    p.settingsFrame = t([=] { return settingsBackground(); }, "settings-frame");
    p.header = t([=] { return headerStrip(); }, "header");
    p.bar = t([=] { return barStrip(); }, "setting-bar");
    p.skin = std::make_shared<engine::GuiSkin>();
    engine::GuiStyle track("horizontalslider");
    track.normal.background = t([=] { return Art::roundedFrame(340, 16, 7.0f, 1.5f, kClear, {0.75f, 0.85f, 1.0f, 0.9f}); }, "slider");
    // Each border is at least the corner radius of 7, so the rounded ends lie outside the middle
    // part that a nine-slice stretches.
    track.border = {8, 8, 7, 7};
    engine::GuiStyle knob("horizontalsliderthumb");
    knob.normal.background = t([=] { return Art::roundedFrame(16, 24, 5.0f, 1.5f, {0.9f, 0.92f, 1.0f, 1.0f}, kPanelEdge); }, "thumb");
    knob.active.background = t([=] { return Art::roundedFrame(16, 24, 5.0f, 1.5f, kWhite, kWhite); }, "thumb-active");
    // The thumb's size is fixed to that of its pictures, 16 x 24.
    knob.fixedWidth = 16.0f;
    knob.fixedHeight = 24.0f;
    p.skin->horizontalSlider = track;
    p.skin->horizontalSliderThumb = knob;

    p.low = t([=] { return bottomRowPlate(buttonFill, "LOW", 18); }, "quality-low");
    p.medium = t([=] { return bottomRowPlate(buttonFill, "MEDIUM", 16); }, "quality-medium");
    p.high = t([=] { return bottomRowPlate(buttonFill, "HIGH", 18); }, "quality-high");
    p.onButton = t([=] { return bottomRowPlate(goFill, "ON", 18); }, "vibrate-on");
    p.offButton = t([=] { return bottomRowPlate({0.35f, 0.35f, 0.4f, 0.95f}, "OFF", 18); }, "vibrate-off");
    p.tiltOn = t([=] { return steeringPlate("TILT", true); }, "tilt-on");
    p.tiltOff = t([=] { return steeringPlate("TILT", false); }, "tilt-off");
    p.touchOn = t([=] { return steeringPlate("TOUCH", true); }, "touch-on");
    p.touchOff = t([=] { return steeringPlate("TOUCH", false); }, "touch-off");
    p.resumeUp = t([=] { return plate(152, 48, goFill, "RESUME", 18); }, "resume-up");
    p.resumeDown = t([=] { return plate(152, 48, goFill, "RESUME", 18, true); }, "resume-down");
    p.retryUp = t([=] { return plate(152, 48, buttonFill, "RETRY", 18); }, "retry-up");
    p.retryDown = t([=] { return plate(152, 48, buttonFill, "RETRY", 18, true); }, "retry-down");
    p.quitRaceUp = t([=] { return plate(152, 48, {0.6f, 0.15f, 0.15f, 0.95f}, "QUIT RACE", 17); }, "quit-up");
    p.quitRaceDown = t([=] { return plate(152, 48, {0.6f, 0.15f, 0.15f, 0.95f}, "QUIT RACE", 17, true); }, "quit-down");
    p.settingNext = t([=] { return arrowButton(true, false); }, "setting-next");
    // For the two setting arrows the field ending in Up takes the pressed picture and the plain
    // field the released one, unlike pauseUp and the rest, where Up is released.
    p.settingNextUp = t([=] { return arrowButton(true, true); }, "setting-next-pressed");
    p.settingDown = t([=] { return arrowButton(false, false); }, "setting-down");
    p.settingDownUp = t([=] { return arrowButton(false, true); }, "setting-down-pressed");

    p.preGameOverImage = t([=] { return standingsFrame(); }, "standings-frame");
    p.timeTrialFrame = t([=] { return timeTrialBackground(); }, "time-trial-frame");
    p.gameOverFrame = t([=] { return statisticsFrame(); }, "statistics-frame");
    p.winGameImage = t([=] { return wordPicture(150, 33, "YOU WIN", kGold); }, "win");
    p.loseGameImage = t([=] { return wordPicture(138, 33, "YOU LOSE", {0.9f, 0.3f, 0.3f, 1.0f}); }, "lose");
    p.starImage = t([=] { return Art::star(45, 5, 0.45f, kGold); }, "star");
    p.restartUp = t([=] { return plate(200, 50, buttonFill, "RESTART", 20); }, "restart-up");
    p.restartDown = t([=] { return plate(200, 50, buttonFill, "RESTART", 20, true); }, "restart-down");
    p.nextUp = t([=] { return plate(200, 50, goFill, "CONTINUE", 20); }, "next-up");
    p.nextDown = t([=] { return plate(200, 50, goFill, "CONTINUE", 20, true); }, "next-down");
    p.mainMenuUp = t([=] { return plate(152, 48, buttonFill, "MAIN MENU", 16); }, "main-menu-up");
    p.mainMenuDown = t([=] { return plate(152, 48, buttonFill, "MAIN MENU", 16, true); }, "main-menu-down");

    auto bold = std::make_shared<engine::GuiFont>();
    bold->face = engine::FontStyle::Bold;
    p.numberFont = bold;
    p.textFont = std::make_shared<engine::GuiFont>();
    // Counts the slider's three pictures too, which are reached through the skin and have no field
    // of their own.
    p.count = n;
    return p;
}

// Built on the first call and kept until the process ends; a local static is initialised once even
// if two threads arrive together. The result is const, so callers share it without changing which
// pictures it holds.
const Pictures& pictures() {
    static const Pictures p = build();
    return p;
}

} // namespace

// Asking for the count creates the textures if need be, but paints none of them.
int HudArt::textureCount() { return pictures().count; }

void HudArt::apply(MenuRenderer& hud) {
    const Pictures& p = pictures();
    // On screen, everything is drawn now, while the race loads, so no frame of the race pays for
    // a picture shown the first time; only a run that draws nothing leaves them undrawn.
    if (engine::Graphics::renderer().backendName() != "null")
        for (const TexturePtr& picture : p.all) picture->image();
    // Pointers are copied, not pictures, so every HUD uses the same textures, fonts and skin. A
    // new picture needs three things: a field in Pictures, a line in build and a line here;
    // without the last the HUD's field stays as it was.
    hud.numberFont = p.numberFont;
    hud.textFont = p.textFont;
    hud.minimapBackground = p.minimapBackground;
    hud.playerIndicator = p.playerIndicator;
    hud.enemyIndicator = p.enemyIndicator;
    hud.policeIndicator = p.policeIndicator;
    hud.brakeUp = p.brakeUp;
    hud.brakeDown = p.brakeDown;
    hud.nitroUp = p.nitroUp;
    hud.nitroDown = p.nitroDown;
    hud.pauseUp = p.pauseUp;
    hud.pauseDown = p.pauseDown;
    hud.touchPosImage = p.touchPosImage;
    hud.topMenu = p.topMenu;
    hud.nitroBar = p.nitroBar;
    hud.flareEffect = p.flareEffect;
    hud.brokenGlass = p.brokenGlass;
    hud.powerUpItem = p.powerUpItem;
    hud.settingsFrame = p.settingsFrame;
    hud.header = p.header;
    hud.bar = p.bar;
    hud.skin = p.skin;
    hud.low = p.low;
    hud.medium = p.medium;
    hud.high = p.high;
    hud.onButton = p.onButton;
    hud.offButton = p.offButton;
    hud.touchOn = p.touchOn;
    hud.touchOff = p.touchOff;
    hud.tiltOn = p.tiltOn;
    hud.tiltOff = p.tiltOff;
    hud.resumeUp = p.resumeUp;
    hud.resumeDown = p.resumeDown;
    hud.retryUp = p.retryUp;
    hud.retryDown = p.retryDown;
    hud.quitRaceUp = p.quitRaceUp;
    hud.quitRaceDown = p.quitRaceDown;
    hud.settingNext = p.settingNext;
    hud.settingNextUp = p.settingNextUp;
    hud.settingDown = p.settingDown;
    hud.settingDownUp = p.settingDownUp;
    hud.preGameOverImage = p.preGameOverImage;
    hud.timeTrialFrame = p.timeTrialFrame;
    hud.gameOverFrame = p.gameOverFrame;
    hud.winGameImage = p.winGameImage;
    hud.loseGameImage = p.loseGameImage;
    hud.starImage = p.starImage;
    hud.restartUp = p.restartUp;
    hud.restartDown = p.restartDown;
    hud.nextUp = p.nextUp;
    hud.nextDown = p.nextDown;
    hud.mainMenuUp = p.mainMenuUp;
    hud.mainMenuDown = p.mainMenuDown;
}

} // namespace vantorel
