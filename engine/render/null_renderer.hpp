#pragma once

#include <string>
#include <vector>

#include "engine/render/renderer.hpp"

namespace engine {

// One recorded draw of the null backend.
struct DrawRecord {
    enum class Type { Mesh, Sprite, Text, FullScreen };
    Type type = Type::Mesh;
    DrawKind kind = DrawKind::Mesh;
    std::string camera;   // 3D: the camera's name
    std::string object;   // 3D: the drawing object's name
    std::string mesh;
    std::string material;
    std::string texture;
    std::string text;
    const Mesh* meshPtr = nullptr;
    const Material* materialPtr = nullptr;
    const Texture* texturePtr = nullptr;
    glm::vec4 color{1.0f};  // 3D: the material's "_Color"; 2D: the tint; full screen: the quad's colour
    glm::mat4 model{1.0f};
    std::size_t triangles = 0;
    BlendMode blend = BlendMode::Opaque;
    // Screen box in pixels, origin top-left: 2D the quad or the glyphs, 3D the projected bounds
    // clamped to the viewport (empty when behind the camera).
    Rect screenBounds;
    Clip2D clip;
    float fontSize = 0.0f;
    FontStyle fontStyle = FontStyle::Normal;
    std::size_t glyphs = 0;
};

// Draws nothing and records everything of the current frame; the records of a frame stay
// readable until the next beginFrame. Used by tests and headless runs.
class NullRenderer final : public Renderer {
public:
    explicit NullRenderer(int width = 1280, int height = 768) : width_(width), height_(height) {}

    std::string_view backendName() const override { return "null"; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void setSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    void beginFrame() override;
    void beginCamera(const CameraView& camera, const Lighting& lighting) override;
    void drawMesh(const MeshDraw& draw) override;
    void endCamera() override {}
    void drawSprite(const SpriteDraw& sprite) override;
    void drawText(const TextDraw& text) override;
    void drawFullScreenQuad(const glm::vec4& color) override;
    bool readPixels(Image& out) override;
    void endFrame() override { ++framesShown_; }

    // The draws of the current (or last shown) frame, in draw order.
    std::vector<DrawRecord> records() const { return {records_.begin(), records_.begin() + static_cast<long>(count_)}; }
    std::size_t recordCount() const { return count_; }
    const DrawRecord& record(std::size_t i) const { return records_[i]; }
    const std::vector<CameraView>& cameras() const { return cameras_; }
    const std::vector<std::string>& cameraNames() const { return cameraNames_; }
    const Lighting& lighting() const { return lighting_; }
    long long framesShown() const { return framesShown_; }

    // Records of one type, or whose object / text matches.
    std::vector<DrawRecord> find(DrawRecord::Type type) const;
    std::vector<DrawRecord> findObject(std::string_view object) const;
    std::vector<DrawRecord> findText(std::string_view text) const;

private:
    DrawRecord& next();

    int width_, height_;
    std::vector<DrawRecord> records_; // reused frame to frame
    std::size_t count_ = 0;
    std::vector<CameraView> cameras_;
    std::vector<std::string> cameraNames_;
    CameraView current_;
    Lighting lighting_;
    long long framesShown_ = 0;
};

} // namespace engine
