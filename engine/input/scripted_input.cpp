/*
 * Builds raw events one call at a time and hands the whole queue over at the next poll, so a test
 * controls exactly which events share a frame.
 */
#include "engine/input/scripted_input.hpp"

namespace engine {

void ScriptedInput::push(RawInputEvent::Type type, int id, glm::vec2 position) {
    RawInputEvent e;
    e.type = type;
    e.id = id;
    e.position = position;
    queue_.push_back(e);
}

// With a zero delta, Input derives the motion from the change in position.
void ScriptedInput::mouseMove(glm::vec2 position, glm::vec2 delta) {
    RawInputEvent e;
    e.type = RawInputEvent::Type::MouseMove;
    e.position = position;
    e.delta = delta;
    queue_.push_back(e);
}

void ScriptedInput::keyDown(KeyCode key) {
    RawInputEvent e;
    e.type = RawInputEvent::Type::KeyDown;
    e.key = key;
    queue_.push_back(e);
}

void ScriptedInput::keyUp(KeyCode key) {
    RawInputEvent e;
    e.type = RawInputEvent::Type::KeyUp;
    e.key = key;
    queue_.push_back(e);
}

void ScriptedInput::text(char32_t c) {
    RawInputEvent e;
    e.type = RawInputEvent::Type::Text;
    e.character = c;
    queue_.push_back(e);
}

void ScriptedInput::setAcceleration(glm::vec3 g) {
    RawInputEvent e;
    e.type = RawInputEvent::Type::Acceleration;
    e.acceleration = g;
    queue_.push_back(e);
}

// Appends without touching what the caller already has, then empties the queue so that no event is
// delivered twice.
void ScriptedInput::poll(std::vector<RawInputEvent>& out) {
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

} // namespace engine
