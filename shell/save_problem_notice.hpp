#pragma once

namespace vantorel {

// Tells the player once a run, over whatever screen is up, that progress is not being saved and
// why ("the disk is full"), as soon as the preference store reports it; it fades after a while.
class SaveProblemNotice {
public:
    static void install();
    static void uninstall();
    // How long the notice stays up, in seconds of real time.
    static constexpr float kShownSeconds = 8.0f;
};

} // namespace vantorel
