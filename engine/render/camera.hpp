#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/render_component.hpp"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A perspective camera looking along its object's forward axis. View and projection are
// left-handed (x right, y up, z forward); screen points are pixels with the origin bottom-left.
class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    float fieldOfView() const { return fieldOfView_; } // vertical, degrees
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void setNearClipPlane(float d) { near_ = d; }
    float farClipPlane() const { return far_; }
    void setFarClipPlane(float d) { far_ = d; }
    // Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth() const { return depth_; }
    void setDepth(float d) { depth_ = d; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    const glm::vec4& backgroundColor() const { return background_; }
    void setBackgroundColor(const glm::vec4& c) { background_ = c; }
    // Viewport as fractions of the screen, origin bottom-left.
    const Rect& rect() const { return rect_; }
    void setRect(const Rect& r) { rect_ = r; }
    // Layers drawn (bit n = layer n).
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The projection in force: the override when one is set, else the one made from the field
    // of view, aspect and clipping planes.
    glm::mat4 projectionMatrix() const;
    void setProjectionMatrix(const glm::mat4& m) { projectionOverride_ = m; }
    void resetProjectionMatrix() { projectionOverride_.reset(); }
    bool hasProjectionOverride() const { return projectionOverride_.has_value(); }
    glm::mat4 defaultProjectionMatrix() const;
    glm::mat4 worldToCameraMatrix() const;

    // x, y in screen pixels (origin bottom-left), z the distance in front of the camera.
    glm::vec3 worldToScreenPoint(const glm::vec3& world) const;
    // x, y in 0..1 over the viewport.
    glm::vec3 worldToViewportPoint(const glm::vec3& world) const;

    RenderView renderView() const;

    // The enabled camera tagged "MainCamera", else the first enabled one; nullptr if none.
    static Camera* main();
    // Enabled cameras on active objects, in draw order.
    static std::vector<Camera*> allCameras();

private:
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    float depth_ = 0.0f;
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    glm::vec4 background_{0.19f, 0.30f, 0.47f, 1.0f};
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
    std::optional<glm::mat4> projectionOverride_;
    std::uint64_t order_;
};

} // namespace engine
