/*
 * Wraps dlopen and dlsym for SharedLibrary, turning a failure into a logged warning and a null
 * pointer that the caller tests.
 */
#include "engine/core/shared_library.hpp"

#include <dlfcn.h>

#include <string>

#include "engine/core/log.hpp"

namespace engine::detail {

void* openSharedLibrary(const char* soname) {
    // RTLD_NOW resolves the library's own undefined functions here, so a missing one fails the
    // open and not a later call.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Log::warning(std::string("Shared library ") + soname + " cannot be opened: " + (why ? why : "unknown error"));
    }
    return handle;
}

void* sharedLibrarySymbol(void* handle, const char* soname, const char* name) {
    void* symbol = dlsym(handle, name);
    if (!symbol) Log::warning(std::string("Shared library ") + soname + " has no entry point " + name);
    return symbol;
}

} // namespace engine::detail
