/*
 * Turns 2D drawing calls into sprite and text draws for the installed renderer. One shared State
 * holds the current matrix, a stack of clips already in screen pixels, and a reusable text layout.
 * Each draw takes the matrix and top clip as they stand at that moment, so both must be set before
 * it, and later matrix changes do not move clips already pushed.
 */
#include "engine/render/canvas.hpp"

#include <cmath>

#include <glm/matrix.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/log.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/renderer.hpp"

namespace engine {

namespace {

struct State {
    glm::mat3 matrix{1.0f};
    std::vector<Clip2D> clips;
    TextLayout layout;
};

State& state() {
    static State s;
    return s;
}

// With no clip pushed this is a default Clip2D, which the draw calls pass on as it is.
Clip2D currentClip() {
    const State& s = state();
    return s.clips.empty() ? Clip2D{} : s.clips.back();
}

} // namespace

const glm::mat3& Canvas::matrix() { return state().matrix; }
void Canvas::setMatrix(const glm::mat3& m) { state().matrix = m; }

glm::mat3 Canvas::virtualFrameMatrix() {
    return scale({Graphics::screenWidth() / kVirtualWidth, Graphics::screenHeight() / kVirtualHeight});
}

glm::mat3 Canvas::translation(const glm::vec2& o) {
    glm::mat3 m(1.0f);
    // Column 2 holds the offset, since glm matrices are stored by column.
    m[2] = glm::vec3(o, 1.0f);
    return m;
}

glm::mat3 Canvas::scale(const glm::vec2& f) {
    glm::mat3 m(1.0f);
    m[0][0] = f.x;
    m[1][1] = f.y;
    return m;
}

glm::mat3 Canvas::rotationAbout(float degrees, const glm::vec2& pivot) {
    const float a = glm::radians(degrees);
    glm::mat3 r(1.0f);
    r[0] = {std::cos(a), std::sin(a), 0.0f};
    r[1] = {-std::sin(a), std::cos(a), 0.0f};
    // Read right to left: the pivot goes to the origin, the turn happens there, and the pivot goes
    // back. At 90 degrees (1, 0) becomes (0, 1), which is downwards on the screen.
    return translation(pivot) * r * translation(-pivot);
}

void Canvas::pushClip(const Rect& rect) {
    State& s = state();
    glm::vec2 c[4];
    rectCorners(rect, s.matrix, c);
    glm::vec2 lo = glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3]));
    glm::vec2 hi = glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3]));
    Clip2D clip{true, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}};
    // The min and max above would turn a width of -10 into a box 10 wide, so non-positive sizes
    // are flattened explicitly. The empty clip is still pushed, so each pushClip() keeps its
    // matching popClip().
    if (rect.width <= 0.0f || rect.height <= 0.0f) clip.rect = {lo.x, lo.y, 0.0f, 0.0f};
    if (!s.clips.empty()) clip.rect = s.clips.back().rect.intersect(clip.rect);
    s.clips.push_back(clip);
}

void Canvas::popClip() {
    State& s = state();
    if (s.clips.empty()) {
        Log::warning("Canvas: popClip without a clip");
        return;
    }
    s.clips.pop_back();
}

int Canvas::clipDepth() { return static_cast<int>(state().clips.size()); }

float Canvas::pixelScale() {
    const glm::mat3& m = state().matrix;
    // The root of the determinant is the geometric mean of the two scales and ignores rotation:
    // factors 2 and 4.5 give 3.
    const float det = m[0][0] * m[1][1] - m[0][1] * m[1][0];
    return std::sqrt(std::fabs(det));
}

void Canvas::drawTexture(const Rect& rect, const Texture* texture, const glm::vec4& color, const glm::vec4& uv,
                         BlendMode blend) {
    const Clip2D clip = currentClip();
    if (clip.enabled && clip.rect.empty()) return;
    SpriteDraw d;
    rectCorners(rect, state().matrix, d.corners);
    d.uv = uv;
    d.texture = texture;
    d.color = color;
    d.blend = blend;
    d.clip = clip;
    Graphics::renderer().drawSprite(d);
}

glm::vec2 Canvas::drawText(const Rect& rect, std::string_view text, const TextSettings& settings, const glm::vec4& color) {
    State& s = state();
    TextSettings t = settings;
    // The caller's own pixelScale multiplies the canvas scale instead of replacing it.
    t.pixelScale = pixelScale() * std::max(settings.pixelScale, 0.01f);
    // Layout runs before the clip test, so callers get the text's size even when nothing is drawn.
    Font::layout(text, rect.size(), t, s.layout);
    const Clip2D clip = currentClip();
    if (clip.enabled && clip.rect.empty()) return s.layout.size;
    if (text.empty()) return s.layout.size;
    TextDraw d;
    d.text = text;
    d.rect = rect;
    d.matrix = s.matrix;
    // These point at a local and at the shared layout, which the next drawText() overwrites, so
    // the renderer must finish with them before this call returns.
    d.settings = &t;
    d.layout = &s.layout;
    d.color = color;
    d.clip = clip;
    Graphics::renderer().drawText(d);
    return s.layout.size;
}

void Canvas::reset() {
    State& s = state();
    s.matrix = glm::mat3(1.0f);
    s.clips.clear();
}

} // namespace engine
