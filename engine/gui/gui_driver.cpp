/*
 * Feeds pointer input to the GUI as queued events in screen pixels, which take effect only once a
 * later frame runs its GUI passes.
 */
#include "engine/gui/gui_driver.hpp"

#include "engine/core/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

// Each axis scales on its own: on a 1600 x 480 screen, (400, 240) becomes (800, 240).
glm::vec2 GuiDriver::toScreen(glm::vec2 p) {
    return {p.x * static_cast<float>(Graphics::screenWidth()) / Canvas::kVirtualWidth,
            p.y * static_cast<float>(Graphics::screenHeight()) / Canvas::kVirtualHeight};
}

void GuiDriver::press(glm::vec2 p) { Gui::queueEvent(Event::mouseDown(toScreen(p))); }
void GuiDriver::drag(glm::vec2 p) { Gui::queueEvent(Event::mouseDrag(toScreen(p))); }
void GuiDriver::release(glm::vec2 p) { Gui::queueEvent(Event::mouseUp(toScreen(p))); }

void GuiDriver::tap(glm::vec2 p) {
    press(p);
    release(p);
}

void GuiDriver::frame() { Engine::runFrame(1.0f / 30.0f); }

// Recording has to be on before the frame runs, and it stays on afterwards.
std::string GuiDriver::drawnFrame() {
    Gui::setRecording(true);
    frame();
    return Gui::recordedText();
}

} // namespace engine
