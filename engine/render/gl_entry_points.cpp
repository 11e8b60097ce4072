#include "engine/render/gl_entry_points.hpp"

namespace engine {

namespace {

// A member's name is epoxy's pointer's (epoxy_glClear), found under that name.
#define VANTOREL_FIND_GL_ENTRY_POINT(name) find(t.name, "epoxy_" #name) &&

constinit SharedLibrary<GlEntryPoints> library("libepoxy.so.0", [](auto& t, const auto& find) {
    return VANTOREL_GL_ENTRY_POINTS(VANTOREL_FIND_GL_ENTRY_POINT) true;
});

#undef VANTOREL_FIND_GL_ENTRY_POINT

} // namespace

bool openGl() { return library.get() != nullptr; }

const GlEntryPoints& gl() { return *library.opened(); }

} // namespace engine
