#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/key_code.hpp"

namespace engine {

// What a device reports between two polls. Positions are pixels with the origin bottom-left.
struct RawInputEvent {
    enum class Type {
        FingerDown, FingerMove, FingerUp, FingerCancel,
        MouseMove, MouseDown, MouseUp, MouseWheel,
        KeyDown, KeyUp, Text,
        Acceleration, // absolute reading in g
        Quit,
    };
    Type type = Type::MouseMove;
    int id = 0;                 // finger id or mouse button (0 left, 1 right, 2 middle)
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};      // mouse motion (relative when the pointer is locked), wheel
    KeyCode key = KeyCode::None;
    char32_t character = 0;
    glm::vec3 acceleration{0.0f};
};

// A device backend: SDL on the desktop, a script in tests.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Appends what happened since the last call.
    virtual void poll(std::vector<RawInputEvent>& out) = 0;
    virtual void setCursorLocked(bool) {}
    virtual glm::vec2 screenSize() const { return {0.0f, 0.0f}; }
};

} // namespace engine
