#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace engine {

// Drives the immediate-mode GUI without a device: pointer events at points of the 800 x 480
// HUD frame, turned into screen pixels as the HUD's frame scale does.
class GuiDriver {
public:
    static glm::vec2 toScreen(glm::vec2 hudPoint);
    static void press(glm::vec2 hudPoint);
    static void drag(glm::vec2 hudPoint);
    static void release(glm::vec2 hudPoint);
    // A press and a release at one point (two passes of the next frame).
    static void tap(glm::vec2 hudPoint);
    // Runs one engine frame of 1/30 s (its GUI passes included).
    static void frame();
    // Records the next frame's repaint and returns it as text.
    static std::string drawnFrame();
};

} // namespace engine
