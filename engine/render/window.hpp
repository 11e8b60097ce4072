#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct SdlEntryPoints;

struct WindowSettings {
    int width = 1280;
    int height = 768;
    bool fullscreen = false;
    bool hidden = false;   // offscreen work (screenshots) needs a context but no visible window
    bool resizable = true;
    bool vsync = true;
    std::string title = "Vantorel 3D";
};

// The game window and its OpenGL context (3.3 core, or OpenGL ES 3.0 where that is all there
// is). Closing it, like SIGTERM, arrives as a quit event that the input poll turns into
// Engine::requestQuit().
class Window {
public:
    // nullptr, with a log line, when there is no display or no usable OpenGL.
    static std::unique_ptr<Window> open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    bool isEs() const { return es_; }
    // Size in pixels of what the context draws into.
    int drawableWidth() const;
    int drawableHeight() const;
    void setFullscreen(bool on);
    void setTitle(const std::string& title);
    void swap();
    void makeCurrent();

private:
    explicit Window(const SdlEntryPoints& sdl) : sdl_(sdl) {}
    const SdlEntryPoints& sdl_;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool es_ = false;
};

} // namespace engine
