/*
 * Opens an SDL window with an OpenGL context, falling back from desktop core to ES, and puts both
 * under one owner. SDL is called through a table of entry points loaded at run time, which must
 * outlive the window. open() undoes its steps by hand on failure, since the owning object is made
 * only once window and context exist; from then on the destructor does it.
 */
#include "engine/render/window.hpp"

#include "engine/core/log.hpp"
#include "engine/input/sdl_library.hpp"

namespace engine {

namespace {

void* createContext(const SdlEntryPoints& sdl, SDL_Window* window, bool es) {
    // SDL reads these attributes when the context is created, so all three are set again for each
    // attempt.
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    sdl.SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
    return sdl.SDL_GL_CreateContext(window);
}

} // namespace

std::unique_ptr<Window> Window::open(const WindowSettings& s) {
    const SdlEntryPoints* loaded = engine::sdl();
    if (!loaded) {
        Log::error("Window: no video device: SDL cannot be loaded");
        return nullptr;
    }
    const SdlEntryPoints& sdl = *loaded;
    // SDL counts successful inits and needs one matching quit for each, which the later failure
    // paths and the destructor make.
    if (sdl.SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("Window: no video device: ") + sdl.SDL_GetError());
        return nullptr;
    }
    // These shape the pixel format, so they must be set before the window is created.
    sdl.SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    sdl.SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    sdl.SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    sdl.SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | (s.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (s.fullscreen && !s.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // Each side falls back on its own: 0 x 600 opens as 1280 x 600.
    const int w = s.width > 0 ? s.width : 1280, h = s.height > 0 ? s.height : 768;
    SDL_Window* window = sdl.SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window) {
        Log::error(std::string("Window: cannot open a window: ") + sdl.SDL_GetError());
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    bool es = false;
    void* context = createContext(sdl, window, false);
    if (!context) {
        // The error text is read here, before the second attempt can replace it.
        Log::warning(std::string("Window: no OpenGL 3.3 core context (") + sdl.SDL_GetError() + "), trying OpenGL ES 3.0");
        es = true;
        context = createContext(sdl, window, true);
    }
    if (!context) {
        Log::error(std::string("Window: no OpenGL context: ") + sdl.SDL_GetError());
        sdl.SDL_DestroyWindow(window);
        sdl.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    sdl.SDL_GL_MakeCurrent(window, context);
    // The swap interval applies to the current context, so this has to follow SDL_GL_MakeCurrent.
    sdl.SDL_GL_SetSwapInterval(s.vsync ? 1 : 0);
    std::unique_ptr<Window> out(new Window(sdl));
    out->window_ = window;
    out->context_ = context;
    out->es_ = es;
    Log::info("Window: " + std::to_string(w) + " x " + std::to_string(h) + (es ? " (OpenGL ES)" : " (OpenGL)"));
    return out;
}

// Reverse order of opening: the context goes before its window, and the subsystems last.
Window::~Window() {
    if (context_) sdl_.SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) sdl_.SDL_DestroyWindow(window_);
    sdl_.SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int w = 0, h = 0;
    sdl_.SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int Window::drawableHeight() const {
    int w = 0, h = 0;
    sdl_.SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

void Window::setFullscreen(bool on) { sdl_.SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }
void Window::setTitle(const std::string& title) { sdl_.SDL_SetWindowTitle(window_, title.c_str()); }
void Window::swap() { sdl_.SDL_GL_SwapWindow(window_); }
void Window::makeCurrent() { sdl_.SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

} // namespace engine
