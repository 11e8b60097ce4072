#pragma once

#include <utility>

#include <epoxy/gl.h>

#include "engine/core/shared_library.hpp"

// What the renderer calls of GL. Each is one of libepoxy's dispatch pointers, which finds its
// function for the current context on its first call; the library is opened when a renderer is
// made, so a headless run never maps it.
#define VANTOREL_GL_ENTRY_POINTS(X)                                                                            \
    X(glActiveTexture) X(glAttachShader) X(glBindBuffer) X(glBindFramebuffer) X(glBindRenderbuffer)            \
    X(glBindTexture) X(glBindVertexArray) X(glBlendFuncSeparate) X(glBufferData) X(glBufferSubData)            \
    X(glCheckFramebufferStatus) X(glClear) X(glClearColor) X(glCompileShader) X(glCreateProgram)               \
    X(glCreateShader) X(glCullFace) X(glDeleteBuffers) X(glDeleteFramebuffers) X(glDeleteProgram)              \
    X(glDeleteRenderbuffers) X(glDeleteShader) X(glDeleteTextures) X(glDeleteVertexArrays) X(glDepthFunc)      \
    X(glDepthMask) X(glDisable) X(glDrawElements) X(glDrawElementsInstanced) X(glEnable)                       \
    X(glEnableVertexAttribArray) X(glFinish) X(glFramebufferRenderbuffer) X(glFrontFace) X(glGenBuffers)       \
    X(glGenFramebuffers) X(glGenRenderbuffers) X(glGenTextures) X(glGenVertexArrays) X(glGenerateMipmap)       \
    X(glGetError) X(glGetProgramInfoLog) X(glGetProgramiv) X(glGetShaderInfoLog) X(glGetShaderiv)              \
    X(glGetString) X(glGetUniformLocation) X(glLinkProgram) X(glPixelStorei) X(glReadBuffer) X(glReadPixels)   \
    X(glRenderbufferStorage) X(glScissor) X(glShaderSource) X(glTexImage2D) X(glTexParameteri) X(glUniform1i)  \
    X(glUniform2f) X(glUniform3fv) X(glUniform4fv) X(glUniformMatrix4fv) X(glUseProgram)                       \
    X(glVertexAttribDivisor) X(glVertexAttribPointer) X(glViewport)

namespace engine {

// epoxy's header spells glClear as epoxy_glClear, its pointer; each member here is the address
// of one such pointer in the opened library.
struct GlEntryPoints {
    VANTOREL_GL_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

// libepoxy, opened on the first call; false (logged) when it cannot be.
bool openGl();
// The entry points, once openGl() has said yes.
const GlEntryPoints& gl();

// A call through one of the opened library's pointers.
template <auto entry>
struct GlCall {
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return (*(gl().*entry))(std::forward<Args>(args)...);
    }
};

// Named as epoxy's pointers are, inside the engine's namespace, so a GL call in it reaches the
// opened library rather than a symbol the program would have to link.
#define VANTOREL_GL_CALL(name) inline constexpr GlCall<&GlEntryPoints::name> name{};
VANTOREL_GL_ENTRY_POINTS(VANTOREL_GL_CALL)
#undef VANTOREL_GL_CALL

} // namespace engine
