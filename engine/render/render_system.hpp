#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/render/image.hpp"

namespace engine {

struct FrameStats {
    std::size_t cameras = 0;
    std::size_t draws = 0;
    std::size_t batches = 0; // device calls after grouping draws of one mesh and material
    std::size_t culled = 0;
    std::size_t triangles = 0;
};

// Draws the scene once per frame through the installed Renderer: in the Render phase it starts
// the frame and draws every camera (frustum culling per renderer, levels of detail, opaque
// draws grouped by material, then transparent ones back to front); in the EndOfFrame phase,
// after the GUI and overlays, it shows the frame.
class RenderSystem {
public:
    // Adds the frame hooks (again after Engine::resetForTests, which drops hooks).
    static void install();
    static void uninstall();
    static bool installed();

    static void beginFrame();   // Render phase, before the cameras
    static void renderCameras();
    static void endFrame();     // EndOfFrame phase, last: captures, then shows the frame

    // The next shown frame is read back and handed over (screenshots); false if unreadable.
    static void captureNextFrame(std::function<void(const Image&, bool ok)> done);

    static const FrameStats& lastFrame();
};

} // namespace engine
