/*
 * Stretches the camera picture to the window. The start step measures the window once against the
 * designed aspect, and each frame then rebuilds the projection and scales it by that factor. A
 * screen without height leaves the factor at 1.
 */
#include "race/camera/camera_aspect_ratio.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/graphics.hpp"

namespace vantorel {

void CameraAspectRatio::start() {
    cam = getComponent<engine::Camera>();
    height = 1.0f;
    const int h = engine::Graphics::screenHeight();
    if (h <= 0) {
        engine::Log::warning("camera aspect: the screen has no height; the projection is left as it is");
        return;
    }
    // At 1920 x 1080 this is 1.7778 / 1.6666, about 1.067, and the menu offset becomes about 26.7.
    const float a = (static_cast<float>(engine::Graphics::screenWidth()) / static_cast<float>(h)) / kDesignedAspect;
    width = testWidth = a;
    uiOffset_ = {(a - 1.0f) * 400.0f, 0.0f};
}

void CameraAspectRatio::update() {
    engine::Camera* camera = cam.get();
    if (!camera || engine::Graphics::screenHeight() <= 0) return;
    // Starting from a fresh matrix keeps the factors below from compounding frame after frame.
    camera->resetProjectionMatrix();
    glm::mat4 projection = camera->projectionMatrix();
    projection[0][0] *= testWidth;
    projection[1][1] *= height;
    camera->setProjectionMatrix(projection);
}

} // namespace vantorel
