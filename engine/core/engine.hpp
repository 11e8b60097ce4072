#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Device and subsystem work that the frame loop runs at fixed points of each frame.
enum class FramePhase {
    Input,      // before anything else: poll devices
    FixedStep,  // inside each fixed step, after every fixedUpdate: the physics step and its callbacks
    Update,     // after every update, before routines resume (HTTP answers, audio)
    Render,     // after lateUpdate: draw the 3D scene
    Gui,        // after the 3D scene: GUI passes (one per queued input event, then a repaint)
    EndOfFrame, // after end-of-frame routines: overlays such as the fade
};

struct HookId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
};

// The frame loop. One frame, in order: input; fixed steps of 0.02 s of scaled time (none at
// time scale 0), each fixedUpdate of all then the FixedStep hooks; update; Update hooks; routines
// resumed; lateUpdate; Render; Gui; end-of-frame routines; EndOfFrame hooks; deferred destroys;
// a requested scene load.
class Engine {
public:
    // Runs one frame of unscaledDeltaSeconds (capped at Time::maximumDeltaTime()).
    static void runFrame(float unscaledDeltaSeconds);

    // Hooks of one phase run in order of `order`, then of registration.
    static HookId addHook(FramePhase phase, std::function<void()> hook, int order = 0);
    static void removeHook(HookId id);

    // Calls onGUI on every active, enabled component: one GUI pass.
    static void dispatchOnGUI();
    static void sendApplicationPause(bool paused);

    static void requestQuit();
    static bool quitRequested();

    // Destroys every object (with their callbacks) and ends every routine. The program calls it
    // before exit, while the subsystems that components talk to still exist.
    static void shutdown();

    // shutdown(), then drops hooks and restarts the clocks and the scene state. Scene
    // registrations stay.
    static void resetForTests();
};

} // namespace engine
