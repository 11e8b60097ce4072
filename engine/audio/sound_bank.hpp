#pragma once

#include <string>
#include <vector>

namespace engine {

// The stock sounds, made by the synthesiser at start-up and registered by resource path, so that
// no sound file is needed.
struct SoundSpec {
    std::string path;
    float seconds;
    bool loops; // made to wrap without a click
};

class SoundBank {
public:
    // Every stock sound with its length and whether it is a loop.
    static const std::vector<SoundSpec>& catalogue();
    // Synthesises every sound of the catalogue and registers it with Audio (once per process;
    // later calls only register again what a test cleared).
    static void registerAll();
    static constexpr int kMusicTracks = 8;
    static std::string musicPath(int track); // "Sound/BackGroundMusic/Sound_" + track
};

} // namespace engine
