#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/gui/gui_style.hpp"
#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"

namespace vantorel {

// Pictures drawn in code at exact pixel sizes (RGBA8, rows from the top): the frames, icons,
// badges and buttons of the screens. Colours are 0..1; edges are antialiased.
class ProceduralArt {
public:
    enum class Direction { Left, Right, Up, Down };

    // A rounded rectangle filled with `fill` and ringed by `border` of borderWidth pixels.
    static engine::Image roundedFrame(int width, int height, float radius, float borderWidth, const glm::vec4& fill,
                                      const glm::vec4& border);
    // A small rounded frame for nine-slicing: corners of `corner` pixels around a 2-pixel
    // stretchable middle, with the insets to slice it by.
    struct NineSlice {
        engine::Image image;
        engine::RectOffset border;
    };
    static NineSlice nineSliceFrame(int corner, float borderWidth, const glm::vec4& fill, const glm::vec4& border);

    // From `from` at the top (or left) to `to` at the bottom (or right), pixel centres sampled.
    static engine::Image linearGradient(int width, int height, const glm::vec4& from, const glm::vec4& to,
                                        bool vertical = true);
    // From `centre` in the middle to `edge` at the inscribed ellipse and beyond.
    static engine::Image radialGradient(int width, int height, const glm::vec4& centre, const glm::vec4& edge);
    // A disc, or a ring of ringWidth pixels when ringWidth > 0.
    static engine::Image circle(int diameter, const glm::vec4& colour, float ringWidth = 0.0f);
    // A star of `points` tips touching the picture's edge; inner corners at innerRatio of the radius.
    static engine::Image star(int size, int points, float innerRatio, const glm::vec4& colour);
    // A solid triangle pointing one way, filling the picture.
    static engine::Image arrow(int width, int height, Direction direction, const glm::vec4& colour);
    // A rounded plate with text drawn on it (DejaVu at fontSize pixels, centred).
    static engine::Image iconWithText(int width, int height, const glm::vec4& plate, std::string_view text,
                                      float fontSize, const glm::vec4& textColour,
                                      engine::FontStyle style = engine::FontStyle::Bold);

    // Source-over of src onto dst with src's top-left corner at (x, y); clipped to dst.
    static void blendOver(engine::Image& dst, const engine::Image& src, int x = 0, int y = 0);
    // Writes text into an image at a rectangle, laid out as the GUI lays it out.
    static void drawText(engine::Image& dst, const engine::Rect& rect, std::string_view text,
                         const engine::TextSettings& settings, const glm::vec4& colour);

    static std::shared_ptr<engine::Texture> texture(engine::Image image, std::string name);
};

} // namespace vantorel
