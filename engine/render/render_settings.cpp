/*
 * Keeps one Lighting for the whole program, default-built on first use.
 */
#include "engine/render/render_settings.hpp"

namespace engine {

Lighting& RenderSettings::lighting() {
    static Lighting l;
    return l;
}

} // namespace engine
