#pragma once

#include <glm/vec2.hpp>

namespace engine {

enum class EventType { MouseDown, MouseUp, MouseDrag, MouseMove, KeyDown, Repaint, Used, Ignore };

// Keys the GUI acts on; every other key arrives as None with its character.
enum class Key { None, Backspace, Delete, Return, Escape, Tab, Left, Right, Up, Down, Home, End };

// One input event of a GUI pass. Positions are screen pixels, origin top-left, y down; the GUI
// turns them into the caller's frame (matrix and groups) when it tests a control.
struct Event {
    EventType type = EventType::Repaint;
    glm::vec2 screenPosition{0.0f};
    int button = 0;
    Key key = Key::None;
    char32_t character = 0;

    bool isMouse() const {
        return type == EventType::MouseDown || type == EventType::MouseUp || type == EventType::MouseDrag ||
               type == EventType::MouseMove;
    }
    // Marks the event as handled; later controls of the pass see EventType::Used.
    void use() { type = EventType::Used; }

    static Event mouseDown(glm::vec2 p) { return {EventType::MouseDown, p}; }
    static Event mouseUp(glm::vec2 p) { return {EventType::MouseUp, p}; }
    static Event mouseDrag(glm::vec2 p) { return {EventType::MouseDrag, p}; }
    static Event keyDown(Key key, char32_t character = 0) {
        Event e;
        e.type = EventType::KeyDown;
        e.key = key;
        e.character = character;
        return e;
    }
    static Event typed(char32_t character) { return keyDown(Key::None, character); }
};

} // namespace engine
