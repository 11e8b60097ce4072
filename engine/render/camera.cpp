/*
 * Turns a camera's settings and its object's transform into matrices, screen points and the
 * frustum planes of a RenderView. Pixel size, aspect and projection are computed on each call from
 * the current screen size, so nothing cached can go stale after a resize. Every camera enters a
 * shared list on construction and leaves it on destruction; main() and allCameras() search that
 * list and skip inactive cameras and those whose object is queued for destruction.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/game_object.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

namespace {
// A function-local static is built on first use, so cameras created during static initialisation
// still find the list ready.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> c;
    return c;
}
std::uint64_t nextOrder() {
    static std::uint64_t n = 0;
    return ++n;
}
} // namespace

Camera::Camera() : order_(nextOrder()) { cameras().push_back(this); }
Camera::~Camera() { std::erase(cameras(), this); }

// Rounds to the nearest pixel (half of 801 gives 401) and never goes below 1, which keeps aspect()
// from dividing by zero.
int Camera::pixelWidth() const { return std::max(1, static_cast<int>(rect_.width * Graphics::screenWidth() + 0.5f)); }
int Camera::pixelHeight() const { return std::max(1, static_cast<int>(rect_.height * Graphics::screenHeight() + 0.5f)); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

glm::mat4 Camera::defaultProjectionMatrix() const {
    // The projection divides by far minus near and by the tangent of half the angle, so near stays
    // positive, far at least 0.001 past it, and the angle strictly between 0 and 180 degrees.
    const float n = std::max(near_, 1e-4f), f = std::max(far_, n + 1e-3f);
    return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView_, 0.01f, 179.0f)), aspect(), n, f);
}

glm::mat4 Camera::projectionMatrix() const { return projectionOverride_ ? *projectionOverride_ : defaultProjectionMatrix(); }

glm::mat4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    const glm::vec3 p = t.position();
    return glm::lookAtLH(p, p + t.forward(), t.up());
}

glm::vec3 Camera::worldToViewportPoint(const glm::vec3& world) const {
    const glm::vec4 viewPos = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * viewPos;
    const float w = std::fabs(clip.w) > 1e-7f ? clip.w : 1e-7f;
    return {clip.x / w * 0.5f + 0.5f, clip.y / w * 0.5f + 0.5f, viewPos.z};
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = worldToViewportPoint(world);
    // The viewport's corner is added in pixels: with x = 0.5 and width 0.5 on an 800 pixel screen,
    // the viewport's middle lands at 400 + 0.5 * 400 = 600.
    const float x0 = rect_.x * Graphics::screenWidth(), y0 = rect_.y * Graphics::screenHeight();
    return {x0 + v.x * pixelWidth(), y0 + v.y * pixelHeight(), v.z};
}

RenderView Camera::renderView() const {
    RenderView v;
    const Transform& t = transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    // Frustum planes of the clip volume -w <= x, y, z <= w (rows of the matrix).
    const glm::mat4 m = projectionMatrix() * worldToCameraMatrix();
    // glm indexes by column first, so each row is gathered across the four columns.
    const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]), r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]), r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // -w <= x is the same as dot(r3 + r0, p) >= 0, so all the planes face inwards. The order is
    // left, right, bottom, top, near, far.
    const glm::vec4 planes[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (int i = 0; i < 6; ++i) {
        // Dividing by the normal's length makes a plane's dot product with a point a true
        // distance, as a sphere test needs.
        const float len = glm::length(glm::vec3(planes[i]));
        v.planes[i] = len > 1e-12f ? planes[i] / len : planes[i];
    }
    return v;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : cameras())
        if (c->isActiveAndEnabled() && !c->gameObject().destroyQueued()) out.push_back(c);
    // Cameras of equal depth draw in creation order, which keeps the result the same from frame to
    // frame.
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        return a->depth_ != b->depth_ ? a->depth_ < b->depth_ : a->order_ < b->order_;
    });
    return out;
}

Camera* Camera::main() {
    // A tagged camera wins at once, whatever its depth; the fallback is the earliest created one,
    // not the first in draw order.
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->isActiveAndEnabled() || c->gameObject().destroyQueued()) continue;
        if (c->gameObject().compareTag("MainCamera")) return c;
        if (!first || c->order_ < first->order_) first = c;
    }
    return first;
}

} // namespace engine
