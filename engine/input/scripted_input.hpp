/*
 * Lets a test play the part of a device: the calls queue raw events, and poll passes them on in
 * call order. Input must poll before their effect can be read, and everything queued between two
 * polls lands in the same batch.
 */
#pragma once

#include <vector>

#include "engine/input/input_source.hpp"

namespace engine {

// Input for tests: what is queued here arrives at the next poll, in order.
class ScriptedInput final : public InputSource {
public:
    void touchDown(int finger, glm::vec2 position) { push(RawInputEvent::Type::FingerDown, finger, position); }
    void touchMove(int finger, glm::vec2 position) { push(RawInputEvent::Type::FingerMove, finger, position); }
    void touchUp(int finger, glm::vec2 position) { push(RawInputEvent::Type::FingerUp, finger, position); }
    // The position stays zero because Input does not read it for a cancel.
    void touchCancel(int finger) { push(RawInputEvent::Type::FingerCancel, finger, {}); }
    void mouseMove(glm::vec2 position, glm::vec2 delta = {0, 0});
    void mouseDown(int button, glm::vec2 position) { push(RawInputEvent::Type::MouseDown, button, position); }
    void mouseUp(int button, glm::vec2 position) { push(RawInputEvent::Type::MouseUp, button, position); }
    void keyDown(KeyCode key);
    void keyUp(KeyCode key);
    // Both events land in the same poll, so for that frame getKeyDown and getKeyUp are true while
    // getKey is false.
    void keyPress(KeyCode key) {
        keyDown(key);
        keyUp(key);
    }
    void text(char32_t c);
    void setAcceleration(glm::vec3 g);
    void quit() { push(RawInputEvent::Type::Quit, 0, {}); }

    void poll(std::vector<RawInputEvent>& out) override;
    void setCursorLocked(bool locked) override { cursorLocked = locked; }
    // Records the last lock request, so a test can check what Input asked for.
    bool cursorLocked = false;

private:
    void push(RawInputEvent::Type type, int id, glm::vec2 position);
    std::vector<RawInputEvent> queue_;
};

} // namespace engine
