#pragma once

namespace vantorel {

class MenuRenderer;

// The race HUD's pictures, fonts and slider styles, drawn in code once per process at the sizes
// of the rectangles the HUD draws them in, each when it is first drawn or measured; every race
// scene's HUD shares them.
class HudArt {
public:
    // Sets every picture and font field of the HUD (the minimap picture is the track's own).
    static void apply(MenuRenderer& hud);
    // How many pictures the art holds (built on first use).
    static int textureCount();
};

} // namespace vantorel
