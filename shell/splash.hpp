#pragma once

#include "engine/core/component.hpp"

namespace vantorel {

// Start-up component of the first scene: sets up the display, builds or loads the profile and
// opens the main menu, or the daily-login screen when the last login is more than a day old.
class Splash : public engine::Component {
public:
    void start() override;
};

} // namespace vantorel
