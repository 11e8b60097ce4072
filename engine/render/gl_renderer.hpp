#pragma once

#include <memory>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

class Window;

struct GlRendererOptions {
    // Above zero: draw into an offscreen picture of this size instead of the window.
    int offscreenWidth = 0;
    int offscreenHeight = 0;
};

// The OpenGL 3.3 core (or ES 3.0) backend. Static meshes and textures are uploaded once and kept
// on the device; dynamic meshes are refilled in place. 3D state changes only when the material
// changes (callers sort by material), and a run of draws of one mesh and material is one
// instanced draw; 2D quads are batched until the texture, blend or clip
// changes.
class GlRenderer final : public Renderer {
public:
    // nullptr, with a log line, when the shaders do not build.
    static std::unique_ptr<GlRenderer> create(Window& window, const GlRendererOptions& options = {});
    ~GlRenderer() override;

    std::string_view backendName() const override { return "opengl"; }
    int width() const override;
    int height() const override;

    void beginFrame() override;
    void beginCamera(const CameraView& camera, const Lighting& lighting) override;
    void drawMesh(const MeshDraw& draw) override;
    void drawMeshes(const MeshDraw* draws, std::size_t count) override;
    void endCamera() override;
    void drawSprite(const SpriteDraw& sprite) override;
    void drawText(const TextDraw& text) override;
    void drawFullScreenQuad(const glm::vec4& color) override;
    bool readPixels(Image& out) override;
    void endFrame() override;

    // Waits until the device has finished the frame (benchmarks).
    void finish();
    std::size_t drawCallsLastFrame() const { return drawCallsLast_; }

    struct Impl;

private:
    GlRenderer(Window& window, const GlRendererOptions& options);
    std::unique_ptr<Impl> impl_;
    std::size_t drawCallsLast_ = 0;
};

} // namespace engine
