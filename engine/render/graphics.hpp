#pragma once

#include <memory>

#include <glm/vec4.hpp>

#include "engine/render/renderer.hpp"

namespace engine {

class NullRenderer;

// The process's drawing device: a NullRenderer until a backend is installed.
class Graphics {
public:
    static Renderer& renderer();
    // Installs a backend (nullptr goes back to a fresh null backend); returns the previous one.
    static std::unique_ptr<Renderer> install(std::unique_ptr<Renderer> renderer);
    // The installed backend when it is the null one, else nullptr (tests read its records).
    static NullRenderer* nullRenderer();

    static int screenWidth() { return renderer().width(); }
    static int screenHeight() { return renderer().height(); }

    // A coloured quad over the whole frame, drawn at once (end-of-frame overlays: the fade).
    static void drawFullScreenQuad(const glm::vec4& color);
};

} // namespace engine
