/*
 * Draws a picture into a rectangle in one of three ways: cut short for a partial fill, stretched
 * when it has no border, or as nine slices. The source box is kept in texture pixels counted from
 * the top, and uvOf turns it into texture coordinates as each quad goes to the Canvas. A fill
 * below 1 wins over the border, so a bordered picture is not sliced while it is partly filled.
 */
#include "engine/ui/ui_image.hpp"

#include <algorithm>

#include "engine/render/canvas.hpp"

namespace engine {

namespace {

glm::vec4 uvOf(const Texture& t, float x0, float y0, float x1, float y1) {
    const float w = static_cast<float>(std::max(t.width(), 1)), h = static_cast<float>(std::max(t.height(), 1));
    // Rows count from the top but v from the bottom: in a texture 100 high, y0 = 25 gives v =
    // 0.75.
    return {x0 / w, 1.0f - y0 / h, x1 / w, 1.0f - y1 / h};
}

} // namespace

Rect UiImage::box() const {
    if (!texture) return {};
    if (pixels.empty()) return {0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return pixels;
}

void UiImage::draw(const Rect& rect, const glm::vec4& tint, float fill, FillDirection direction, bool invert) const {
    if (!texture || rect.empty()) return;
    const Rect src = box();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (fill < 1.0f) {
        if (fill <= 0.0f) return;
        Rect dst = rect, part = src;
        if (direction == FillDirection::Horizontal) {
            // Target and source shrink by the same share, so the picture is cut, not squeezed: 200
            // wide at fill 0.25 draws 50 units from a quarter of the source.
            dst.width = rect.width * fill;
            part.width = src.width * fill;
            if (invert) {
                dst.x = rect.xMax() - dst.width;
                part.x = src.xMax() - part.width;
            }
        } else {
            dst.height = rect.height * fill;
            part.height = src.height * fill;
            if (invert) {
                dst.y = rect.yMax() - dst.height;
                part.y = src.yMax() - part.height;
            }
        }
        Canvas::drawTexture(dst, texture.get(), tint, uvOf(*texture, part.x, part.y, part.xMax(), part.yMax()));
        return;
    }
    if (border.horizontal() == 0 && border.vertical() == 0) {
        Canvas::drawTexture(rect, texture.get(), tint, uvOf(*texture, src.x, src.y, src.xMax(), src.yMax()));
        return;
    }
    // Borders too wide for the rect shrink to fit and are not enlarged: insets 20 + 20 in a rect
    // 30 wide give sx = 0.75, 15 units each.
    const float sx = border.horizontal() > 0 ? std::min(1.0f, rect.width / static_cast<float>(border.horizontal())) : 1.0f;
    const float sy = border.vertical() > 0 ? std::min(1.0f, rect.height / static_cast<float>(border.vertical())) : 1.0f;
    const float xs[4] = {rect.x, rect.x + border.left * sx, rect.xMax() - border.right * sx, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + border.top * sy, rect.yMax() - border.bottom * sy, rect.yMax()};
    const float us[4] = {src.x, src.x + border.left, src.xMax() - border.right, src.xMax()};
    const float vs[4] = {src.y, src.y + border.top, src.yMax() - border.bottom, src.yMax()};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // A missing inset, or borders shrunk until they meet, leave slices without area.
            if (part.empty()) continue;
            Canvas::drawTexture(part, texture.get(), tint, uvOf(*texture, us[i], vs[j], us[i + 1], vs[j + 1]));
        }
}

} // namespace engine
