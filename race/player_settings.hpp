#pragma once

namespace vantorel {

// The player's settings as the race's effects and sounds read them, at the moment they are
// needed. Before the stores are loaded (tools, tests) they read as the first-run defaults.
struct PlayerSettings {
    static int quality();
    // 0..1 from the 0..100 settings.
    static float soundVolume();
    static float musicVolume();
};

} // namespace vantorel
