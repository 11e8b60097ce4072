#pragma once

#include <cstdint>
#include <string_view>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/render/font.hpp"
#include "engine/render/image.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/rect.hpp"
#include "engine/render/texture.hpp"

namespace engine {

// What kind of component a 3D draw came from (the null backend records it).
enum class DrawKind { Mesh, Particles, Trail, Shadow, Text3D };

// One camera's pass. Viewport in pixels with the origin bottom-left.
struct CameraView {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    int viewportX = 0, viewportY = 0, viewportWidth = 0, viewportHeight = 0;
    bool clearColor = true;
    bool clearDepth = true;
    glm::vec4 background{0.19f, 0.30f, 0.47f, 1.0f};
    std::string_view name;
};

// The sun (a directional light), ambient light and linear fog.
struct Lighting {
    glm::vec3 sunDirection{0.3f, -1.0f, 0.4f}; // the way the light travels
    glm::vec3 sunColor{1.0f, 0.96f, 0.88f};
    glm::vec3 ambient{0.35f, 0.38f, 0.45f};
    bool fog = false;
    glm::vec3 fogColor{0.6f, 0.7f, 0.8f};
    float fogStart = 100.0f;
    float fogEnd = 1000.0f;
};

struct MeshDraw {
    const Mesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    DrawKind kind = DrawKind::Mesh;
    std::string_view object; // name of the drawing object
};

// A scissor rectangle in screen pixels (origin top-left); off when !enabled.
struct Clip2D {
    bool enabled = false;
    Rect rect;
};

// A textured, tinted quad in screen pixels (origin top-left). Corners in the order top-left,
// top-right, bottom-right, bottom-left of the source rectangle, after its matrix.
struct SpriteDraw {
    glm::vec2 corners[4]{};
    glm::vec4 uv{0.0f, 1.0f, 1.0f, 0.0f}; // u0, v at the top, u1, v at the bottom (v = 0 is the picture's bottom)
    const Texture* texture = nullptr;     // null: plain colour
    glm::vec4 color{1.0f};
    BlendMode blend = BlendMode::Alpha;
    Clip2D clip;
};

// Text already laid out in a rectangle; the matrix carries layout units to screen pixels.
struct TextDraw {
    std::string_view text;
    Rect rect;
    glm::mat3 matrix{1.0f};
    const TextSettings* settings = nullptr;
    const TextLayout* layout = nullptr;
    glm::vec4 color{1.0f};
    Clip2D clip;
};

// The drawing device. A frame: beginFrame, per camera beginCamera / drawMesh... / endCamera,
// then 2D (drawSprite, drawText), full-screen quads, and endFrame to show it.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual std::string_view backendName() const = 0;
    // Size of what is drawn into (window or offscreen picture), in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void beginFrame() = 0;
    virtual void beginCamera(const CameraView& camera, const Lighting& lighting) = 0;
    virtual void drawMesh(const MeshDraw& draw) = 0;
    // Draws that share one mesh, sub-mesh and material (one instanced draw where the device can).
    virtual void drawMeshes(const MeshDraw* draws, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) drawMesh(draws[i]);
    }
    virtual void endCamera() = 0;

    virtual void drawSprite(const SpriteDraw& sprite) = 0;
    virtual void drawText(const TextDraw& text) = 0;
    // Over everything drawn so far (the fade).
    virtual void drawFullScreenQuad(const glm::vec4& color) = 0;

    // Reads the frame drawn so far (call before endFrame). False when the backend has no pixels.
    virtual bool readPixels(Image& out) = 0;
    virtual void endFrame() = 0;
};

// The quad corners of a rectangle under a 2D affine matrix (column-major, as glm::mat3).
inline void rectCorners(const Rect& r, const glm::mat3& m, glm::vec2 out[4]) {
    const glm::vec2 p[4] = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(m * glm::vec3(p[i], 1.0f));
}

} // namespace engine
