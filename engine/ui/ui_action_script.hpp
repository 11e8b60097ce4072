#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/engine.hpp"

namespace engine {

// Actions on named controls at given frames, for driving the program from outside (tests, the
// command line): a press taps the control as a finger would, through the same hit and click
// rules; a type sets a text box's text. Each action logs "press: NAME" (or "type: NAME"), or the
// same followed by " not found" when no screen has the control.
class UiActionScript {
public:
    struct Action {
        enum class Kind { Press, Type };
        Kind kind = Kind::Press;
        std::string control;
        std::string text;    // Type only
        long long frame = -1; // -1: the frame after the previous action
    };

    // A screen that answers actions: true when it had the control and acted. The retained UI's
    // current screen is always asked first; the race HUD can add its own.
    using Target = std::function<bool(const Action&)>;

    // "CONTROL[@FRAME]" and "CONTROL=TEXT[@FRAME]"; nothing on a malformed text.
    static std::optional<Action> parsePress(std::string_view text);
    static std::optional<Action> parseType(std::string_view text);

    // Frames count from the first frame after install (frame 0).
    static void install(std::vector<Action> actions);
    static void addTarget(Target target);
    static void uninstall();
    // Actions not run yet.
    static std::size_t pending();

    // Runs one action now, on the current screen.
    static bool run(const Action& action);
};

} // namespace engine
