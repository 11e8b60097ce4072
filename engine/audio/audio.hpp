#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_device.hpp"

namespace engine {

class NullAudioDevice;

// The process's sound device (the null one until another is installed) and the clips known by
// resource path ("Sound/BackGroundMusic/Sound_3").
class Audio {
public:
    static AudioDevice& device();
    static void install(std::shared_ptr<AudioDevice> device); // nullptr: a fresh null device
    // Opens OpenAL; when no device can be opened, logs and keeps the null device.
    static bool openDefaultDevice();
    static NullAudioDevice* nullDevice();
    // Changes each time a device is installed; sources remake their voices on a change.
    static std::uint64_t deviceGeneration();

    static void registerClip(std::string path, std::shared_ptr<AudioClip> clip);
    // nullptr and a log line for an unknown path.
    static std::shared_ptr<AudioClip> load(std::string_view path);
    static bool hasClip(std::string_view path);
    static std::vector<std::string> clipPaths();
    static void clearClipsForTests();
};

} // namespace engine
