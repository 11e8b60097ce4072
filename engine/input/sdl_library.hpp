#pragma once

#include <SDL.h>

#include "engine/core/shared_library.hpp"

// What the window, its input and the input scripts call of SDL.
#define VANTOREL_SDL_ENTRY_POINTS(X)                                                                       \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit) X(SDL_GetError)                                \
    X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_SetWindowFullscreen) X(SDL_SetWindowTitle)               \
    X(SDL_GetWindowSize) X(SDL_GetWindowFromID) X(SDL_GetMouseFocus) X(SDL_GetKeyboardFocus)                \
    X(SDL_GL_SetAttribute) X(SDL_GL_CreateContext) X(SDL_GL_DeleteContext) X(SDL_GL_MakeCurrent)            \
    X(SDL_GL_GetCurrentWindow) X(SDL_GL_GetDrawableSize) X(SDL_GL_SetSwapInterval) X(SDL_GL_SwapWindow)     \
    X(SDL_PollEvent) X(SDL_SetRelativeMouseMode) X(SDL_GetKeyFromName)

namespace engine {

struct SdlEntryPoints {
    VANTOREL_SDL_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

// libSDL2, opened on the first call; nullptr (logged) when it cannot be.
const SdlEntryPoints* sdl();
// SDL if something has opened it already: nothing of SDL is up before that.
const SdlEntryPoints* sdlIfOpened();

} // namespace engine
