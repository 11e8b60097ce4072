#pragma once

#include "engine/render/renderer.hpp"

namespace engine {

// The scene's light: the sun, ambient light and fog. Scenes set it when they are built.
class RenderSettings {
public:
    static Lighting& lighting();
    static void reset() { lighting() = Lighting{}; }
};

} // namespace engine
