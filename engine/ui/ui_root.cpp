/*
 * Connects one layout to the engine's frame and GUI callbacks. Events arrive in screen pixels, are
 * scaled into frame units and go to the layout, whose answer decides whether the event is
 * consumed. While the layout is running, a replacement is parked in pending_ and swapped in
 * afterwards, so layout_ is never null or destroyed in the middle of its own call.
 */
#include "engine/ui/ui_root.hpp"

#include "engine/core/time.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/canvas.hpp"
#include "engine/render/graphics.hpp"

namespace engine {

UiRoot::UiRoot() : layout_(std::make_unique<UiLayout>("empty")) {}
UiRoot::UiRoot(std::unique_ptr<UiLayout> layout) : layout_(layout ? std::move(layout) : std::make_unique<UiLayout>("empty")) {}

void UiRoot::setLayout(std::unique_ptr<UiLayout> layout) {
    if (!layout) layout = std::make_unique<UiLayout>("empty");
    // Several calls during one dispatch keep only the last layout.
    if (dispatching_) pending_ = std::move(layout);
    else layout_ = std::move(layout);
}

bool UiRoot::load(std::string_view scene) {
    auto layout = UiLayout::load(scene);
    const bool ok = layout->ok();
    // The new layout is installed even when it has errors; the result only reports them.
    setLayout(std::move(layout));
    return ok;
}

void UiRoot::applyPending() {
    if (pending_) layout_ = std::move(pending_);
}

glm::mat3 UiRoot::frameToScreen() { return Canvas::virtualFrameMatrix(); }

glm::vec2 UiRoot::toFrame(glm::vec2 s) {
    const float w = static_cast<float>(Graphics::screenWidth()), h = static_cast<float>(Graphics::screenHeight());
    // Without a screen size the division is impossible, so the point comes back unscaled. On a
    // 1600 x 960 screen, (800, 480) becomes (400, 240).
    if (w <= 0.0f || h <= 0.0f) return s;
    return {s.x * Canvas::kVirtualWidth / w, s.y * Canvas::kVirtualHeight / h};
}

glm::vec2 UiRoot::toScreen(glm::vec2 f) {
    return {f.x * static_cast<float>(Graphics::screenWidth()) / Canvas::kVirtualWidth,
            f.y * static_cast<float>(Graphics::screenHeight()) / Canvas::kVirtualHeight};
}

void UiRoot::update() {
    dispatching_ = true;
    // Anything run from here may call setLayout(), so the flag must be up before the call.
    layout_->update(Time::deltaTime(), Time::unscaledDeltaTime());
    dispatching_ = false;
    applyPending();
}

void UiRoot::onGUI() {
    Event& e = Gui::currentEvent();
    const glm::vec2 p = toFrame(e.screenPosition);
    bool taken = false;
    dispatching_ = true;
    switch (e.type) {
    case EventType::Repaint: layout_->draw(frameToScreen()); break;
    case EventType::MouseDown: taken = layout_->pointerDown(p); break;
    case EventType::MouseDrag: taken = layout_->pointerDrag(p); break;
    case EventType::MouseUp: taken = layout_->pointerUp(p); break;
    case EventType::KeyDown: taken = layout_->keyDown(e); break;
    default: break;
    }
    dispatching_ = false;
    applyPending();
    if (taken) e.use();
}

} // namespace engine
