/*
 * Opens an SDL window with an OpenGL context and takes both down again. open() starts the video
 * subsystem, then creates the window, then the context, and a failure undoes the steps already
 * done. A Window is built only once all three exist, so its methods use window_ without checking
 * it.
 */
#include "engine/render/window.hpp"

#include <SDL.h>

#include "engine/core/log.hpp"

namespace engine {

namespace {

void* createContext(SDL_Window* window, bool es) {
    // SDL reads these attributes when it creates the context, so they come first. They persist
    // between calls, so the ES attempt has to overwrite all three.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return SDL_GL_CreateContext(window);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Window: no video device: ") + SDL_GetError());
        return nullptr;
    }
    // The framebuffer format is chosen along with the window, so these must be set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Hidden wins over fullscreen.
    if (s.fullscreen && !s.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back on its own: 0 x 600 opens as 1280 x 600.
    const int w = s.width > 0 ? s.width : 1280, h = s.height > 0 ? s.height : 768;
    SDL_Window* window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::error(std::string("Window: cannot open a window: ") + SDL_GetError());
        // SDL counts subsystem starts, so each successful one needs its matching quit.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    bool es = false;
    void* context = createContext(window, false);
    if (!context) {
        Log::warning(std::string("Window: no OpenGL 3.3 core context (") + SDL_GetError() + "), trying OpenGL ES 3.0");
        es = true;
        context = createContext(window, true);
    }
    if (!context) {
        Log::error(std::string("Window: no OpenGL context: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, hence after SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
    std::unique_ptr<Window> out(new Window());
    out->window_ = window;
    out->context_ = context;
    out->es_ = es;
    Log::info("Window: " + std::to_string(w) + " x " + std::to_string(h) + (es ? " (OpenGL ES)" : " (OpenGL)"));
    return out;
}

// Reverse order of open(): the context goes before its window, and the subsystem last.
Window::~Window() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

// Desktop fullscreen keeps the desktop's resolution instead of switching the display mode; 0
// returns to a window.
void Window::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
void Window::setTitle(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }
void Window::swap() { SDL_GL_SwapWindow(window_); }
void Window::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

} // namespace engine
