#pragma once

#include <string>

#include "engine/core/component.hpp"

namespace vantorel {

// Start-up component of the first scene: sets up the display, builds or loads the profile and
// opens the main menu, or the daily-login screen when the last login is more than a day old.
class Splash : public engine::Component {
public:
    // A scene to open instead, once the profile is set up (the command line's --scene); empty
    // leaves the choice to the daily-login rule.
    static std::string startScene;
    static void resetForTests() { startScene.clear(); }

    void start() override;
};

} // namespace vantorel
