/*
 * Holds the process's one drawing backend in a function-local static, so it exists from the first
 * call on; every access goes through that slot.
 */
#include "engine/render/graphics.hpp"

#include "engine/render/null_renderer.hpp"

namespace engine {

namespace {
std::unique_ptr<Renderer>& slot() {
    static std::unique_ptr<Renderer> r = std::make_unique<NullRenderer>();
    return r;
}
} // namespace

Renderer& Graphics::renderer() { return *slot(); }

std::unique_ptr<Renderer> Graphics::install(std::unique_ptr<Renderer> renderer) {
    // Null is replaced before the swap, so the slot never holds null and renderer() can
    // dereference it unchecked.
    if (!renderer) renderer = std::make_unique<NullRenderer>();
    std::unique_ptr<Renderer> previous = std::move(slot());
    slot() = std::move(renderer);
    return previous;
}

NullRenderer* Graphics::nullRenderer() { return dynamic_cast<NullRenderer*>(slot().get()); }

void Graphics::drawFullScreenQuad(const glm::vec4& color) { renderer().drawFullScreenQuad(color); }

} // namespace engine
