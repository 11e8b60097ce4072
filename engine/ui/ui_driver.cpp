/*
 * Operates named controls of a layout by queueing pointer and key events and running an engine
 * frame in which the GUI handles them. queuePress leaves the frame to the caller, and setText
 * writes to the box without any events. Actions that report whether they worked compare the
 * layout's or control's state after the frame with what was asked. The readers at the end run no
 * frame and return an empty or false result for a missing control.
 */
#include "engine/ui/ui_driver.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/gui/gui.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text_box.hpp"
#include "engine/ui/ui_root.hpp"

namespace engine {

namespace {

// UTF-8 to code points, as key events carry them.
std::vector<char32_t> codePoints(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the first byte, and the loop below adds six bits per further
        // byte: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. The size check in the loop stops a
        // sequence cut off by the end of the text from reading past it.
        char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (int k = 1; k < n && i + static_cast<std::size_t>(k) < text.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3F);
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

} // namespace

void UiDriver::frame() { Engine::runFrame(1.0f / 30.0f); }

// Each constructor sets one of the two pointers. The root is asked anew on each call, so a layout
// swapped in during a frame is the one used next.
UiLayout& UiDriver::layout() { return root_ ? root_->layout() : *fixed_; }

Control* UiDriver::find(std::string_view name) {
    Control* c = layout().find(name);
    if (!c) Log::error("UiDriver: layout \"" + layout().name() + "\" has no control \"" + std::string(name) + "\"");
    return c;
}

void UiDriver::queue(EventType type, glm::vec2 p) {
    Event e;
    e.type = type;
    // Callers give points in frame units, while the queued events carry screen positions.
    e.screenPosition = UiRoot::toScreen(p);
    Gui::queueEvent(e);
}

void UiDriver::tap(glm::vec2 p) {
    queue(EventType::MouseDown, p);
    queue(EventType::MouseUp, p);
    frame();
}

bool UiDriver::press(std::string_view name) {
    Control* c = find(name);
    if (!c) return false;
    const Rect r = layout().visibleRect(*c);
    // lastClick() keeps the previous click's chain when a tap hits nothing, so the count is needed
    // to tell a new click from an old one.
    const long long before = layout().clickCount();
    // An empty visible rect means that clipping parents hide the whole control; the tap then falls
    // back to the centre of its frame.
    tap(r.empty() ? c->frameRect().center() : r.center());
    if (layout().clickCount() == before) return false;
    const auto& chain = layout().lastClick();
    return std::find(chain.begin(), chain.end(), c) != chain.end();
}

bool UiDriver::queuePress(std::string_view name) {
    Control* c = find(name);
    if (!c) return false;
    const Rect r = layout().visibleRect(*c);
    const glm::vec2 p = r.empty() ? c->frameRect().center() : r.center();
    queue(EventType::MouseDown, p);
    queue(EventType::MouseUp, p);
    return true;
}

bool UiDriver::setText(std::string_view name, std::string_view text) {
    auto* box = dynamic_cast<TextBox*>(find(name));
    if (!box) return false;
    box->setText(std::string(text));
    return true;
}

bool UiDriver::type(std::string_view name, std::string_view text) {
    auto* box = dynamic_cast<TextBox*>(find(name));
    if (!box) return false;
    const Rect r = layout().visibleRect(*box);
    tap(r.empty() ? box->frameRect().center() : r.center());
    // The focus shows whether the tap reached the box: a covered or disabled one does not get it,
    // and nothing is typed.
    if (layout().focused() != box) return false;
    // The characters go in at the cursor. A box that gains focus has it at the end, so they follow
    // the existing text; one that was already focused keeps its cursor.
    for (char32_t cp : codePoints(text)) Gui::queueEvent(Event::typed(cp));
    frame();
    return true;
}

void UiDriver::key(Key k) {
    Gui::queueEvent(Event::keyDown(k));
    frame();
}

bool UiDriver::dragSlider(std::string_view name, float value) {
    auto* s = dynamic_cast<Slider*>(find(name));
    if (!s) return false;
    const Rect r = s->frameRect();
    const float y = r.y + r.height * 0.5f;
    queue(EventType::MouseDown, {s->pointFor(s->value()), y});
    queue(EventType::MouseDrag, {s->pointFor(value), y});
    queue(EventType::MouseUp, {s->pointFor(value), y});
    frame();
    // Half a step allows for snapping: a step of 0.5 over 0 to 10 accepts 0.25 either way. With a
    // step of 0 the second term rules, 0.001 for that range.
    const float tolerance = std::max(s->step() * 0.5f, (s->maxValue() - s->minValue()) * 1e-4f);
    return std::fabs(s->value() - std::clamp(value, s->minValue(), s->maxValue())) <= tolerance;
}

bool UiDriver::dragScroll(std::string_view name, glm::vec2 distance) {
    Control* c = find(name);
    if (!c) return false;
    const glm::vec2 start = layout().visibleRect(*c).center();
    queue(EventType::MouseDown, start);
    queue(EventType::MouseDrag, start + distance * 0.5f);
    // The last drag has to reach the full distance, because releasing the pointer does not scroll.
    // A total of 6 units or less stays under the layout's threshold and moves nothing.
    queue(EventType::MouseDrag, start + distance);
    queue(EventType::MouseUp, start + distance);
    frame();
    return true;
}

std::string UiDriver::text(std::string_view name) {
    Control* c = find(name);
    return c ? c->text() : std::string();
}

bool UiDriver::visible(std::string_view name) {
    Control* c = find(name);
    return c && c->isVisible();
}

bool UiDriver::enabled(std::string_view name) {
    Control* c = find(name);
    return c && c->isEnabled();
}

std::optional<float> UiDriver::fill(std::string_view name) {
    Control* c = find(name);
    return c ? c->fill() : std::nullopt;
}

std::optional<glm::vec4> UiDriver::color(std::string_view name) {
    Control* c = find(name);
    if (!c) return std::nullopt;
    return c->color();
}

} // namespace engine
