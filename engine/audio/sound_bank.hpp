#pragma once

#include <string>
#include <vector>

namespace engine {

// The stock sounds, registered by resource path and made by the synthesiser when a device first
// reads them, so that no sound file is needed.
struct SoundSpec {
    std::string path;
    float seconds;
    bool loops; // made to wrap without a click
};

class SoundBank {
public:
    // Every stock sound with its length and whether it is a loop.
    static const std::vector<SoundSpec>& catalogue();
    // Registers every sound of the catalogue with Audio, each synthesised on first read (once per
    // process; later calls only register again what a test cleared).
    static void registerAll();
    static constexpr int kMusicTracks = 8;
    static std::string musicPath(int track); // "Sound/BackGroundMusic/Sound_" + track
};

} // namespace engine
