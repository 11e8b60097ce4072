#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/input/input_source.hpp"
#include "engine/input/key_code.hpp"
#include "engine/input/touch.hpp"

namespace engine {

// An input event as the GUI passes see it: positions in pixels from the top-left corner.
struct InputEvent {
    enum class Type { MouseDown, MouseUp, MouseDrag, MouseMove, ScrollWheel, KeyDown, KeyUp };
    Type type = Type::MouseMove;
    glm::vec2 mousePosition{0.0f};
    glm::vec2 delta{0.0f};
    int button = 0;
    KeyCode key = KeyCode::None;
    char32_t character = 0;
};

// The state the game reads, updated once per frame in the Input phase from the installed
// source. Each finger changes phase at most once per frame: a touch that begins and ends
// between two polls is seen as Began in one frame and Ended in the next, never lost and never
// delivered twice. The left mouse button acts as finger 0; the arrow keys tilt the phone.
class Input {
public:
    // Installs a source (nullptr: none) and the Input-phase hook that polls it.
    static void install(std::unique_ptr<InputSource> source);
    static InputSource* source();
    // Reads the source and advances the frame state (the hook calls it).
    static void poll();
    static void resetForTests();

    static int touchCount();
    static Touch getTouch(int index);
    static const std::vector<Touch>& touches();

    // The device's acceleration in g; lying flat, face up, it reads (0, 0, -1).
    static glm::vec3 acceleration();

    static bool getKey(KeyCode key);
    static bool getKeyDown(KeyCode key);
    static bool getKeyUp(KeyCode key);
    static bool anyKeyDown();

    static bool getMouseButton(int button);
    static bool getMouseButtonDown(int button);
    static bool getMouseButtonUp(int button);
    static glm::vec2 mousePosition(); // pixels, origin bottom-left
    static glm::vec2 mouseScrollDelta();

    // "Horizontal" (left/right arrows and A/D, smoothed), "Vertical", "Mouse X", "Mouse Y"
    // (mouse motion this frame x 0.1). An unknown name is logged once and reads 0.
    static float getAxis(std::string_view name);
    static float getAxisRaw(std::string_view name);

    static void setCursorLocked(bool locked);
    static bool cursorLocked();
    // The left button makes touches (on by default, as on the desktop).
    static void setMouseActsAsTouch(bool on);

    // This frame's events in arrival order, for the GUI passes.
    static const std::vector<InputEvent>& events();
    // The screen height used to turn bottom-left positions into GUI positions.
    static void setScreenHeight(float pixels);
};

} // namespace engine
