/*
 * Brings up the window, then the OpenGL renderer on it, then the render hooks and, when asked, SDL
 * input. Display owns the window, while the renderer is handed to Graphics and only pointed to
 * from here. A failed window or renderer returns null before anything is installed. Teardown lets
 * go of input, then the renderer, then the window.
 */
#include "engine/render/display.hpp"

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/input/sdl_input.hpp"
#include "engine/render/graphics.hpp"
#include "engine/render/render_system.hpp"

namespace engine {

Display::Options Display::offscreen(int width, int height) {
    Options o;
    o.window.width = width;
    o.window.height = height;
    o.window.hidden = true;
    o.window.vsync = false;
    o.window.resizable = false;
    o.offscreenWidth = width;
    o.offscreenHeight = height;
    o.input = false;
    return o;
}

std::unique_ptr<Display> Display::open(const Options& options) {
    auto window = Window::open(options.window);
    if (!window) return nullptr;
    GlRendererOptions gl;
    gl.offscreenWidth = options.offscreenWidth;
    gl.offscreenHeight = options.offscreenHeight;
    auto renderer = GlRenderer::create(*window, gl);
    if (!renderer) {
        Log::error("Display: the OpenGL backend cannot start");
        return nullptr;
    }
    std::unique_ptr<Display> d(new Display());
    d->window_ = std::move(window);
    // Taken before the move below empties the local pointer; it stays good only while Graphics
    // keeps this renderer.
    d->renderer_ = renderer.get();
    Graphics::install(std::move(renderer));
    RenderSystem::install();
    if (options.input) {
        Input::install(std::make_unique<SdlInput>());
        d->input_ = true;
    }
    return d;
}

Display::~Display() {
    if (input_) Input::install(nullptr);
    // The backend goes before its window and context.
    Graphics::install(nullptr);
    window_.reset();
}

} // namespace engine
