#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/rect.hpp"

namespace vantorel {

// The HUD's image buttons by name, so that a script or a test can find one and press it as a
// finger would. Names are "<screen>.<field>" ("pauseMenu.continueButton"); a bare field name
// finds the one of that name now on the screen.
class HudControls {
public:
    struct Entry {
        std::string name;
        const void* owner = nullptr;
        std::function<engine::Rect()> bound;   // in the HUD frame
        std::function<bool()> shown;           // drawn in this frame or the last
        std::function<void()> press;           // what a click on it does
    };

    static void add(Entry entry);
    // Drops every entry of one owner (a screen going away).
    static void removeOwner(const void* owner);
    // By full name, else by bare name among the shown ones (the first shown), else nullptr.
    static const Entry* find(std::string_view name);
    // Presses a control; false (and a log line) when there is none of that name or it is not shown.
    static bool press(std::string_view name);
    static std::vector<std::string> names();
    static void resetForTests();
};

} // namespace vantorel
