#pragma once

#include <memory>

#include "engine/render/gl_renderer.hpp"
#include "engine/render/window.hpp"

namespace engine {

// The devices of a run on a screen: the window, the OpenGL backend (installed as the renderer),
// the render pass hooks and SDL input. Closing the window or SIGTERM arrives as a quit event,
// which the input poll turns into Engine::requestQuit(). Destroying it puts the null devices
// back.
class Display {
public:
    struct Options {
        WindowSettings window;
        // Draw into an offscreen picture of this size (screenshots) instead of the window.
        int offscreenWidth = 0;
        int offscreenHeight = 0;
        bool input = true;
    };
    // A hidden, fixed-size window without vsync or input, drawing into an offscreen picture of
    // its size: for screenshots, tests and benchmarks.
    static Options offscreen(int width, int height);
    // nullptr, with a log line, when there is no display or no usable OpenGL.
    static std::unique_ptr<Display> open(const Options& options);
    ~Display();

    Window& window() { return *window_; }
    GlRenderer& renderer() { return *renderer_; }

private:
    Display() = default;
    std::unique_ptr<Window> window_;
    GlRenderer* renderer_ = nullptr;
    bool input_ = false;
};

} // namespace engine
