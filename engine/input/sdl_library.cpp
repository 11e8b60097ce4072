/*
 * Holds the process's single table of SDL functions: sdl() may open the library, sdlIfOpened()
 * only looks.
 */
#include "engine/input/sdl_library.hpp"

namespace engine {

namespace {

constinit SharedLibrary<SdlEntryPoints> library("libSDL2-2.0.so.0", [](auto& t, const auto& find) {
    return VANTOREL_SDL_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true;
});

} // namespace

const SdlEntryPoints* sdl() { return library.get(); }
const SdlEntryPoints* sdlIfOpened() { return library.opened(); }

} // namespace engine
