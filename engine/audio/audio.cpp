/*
 * Holds the process-wide current device and a registry of clips keyed by path. Installing a device
 * raises a generation number, which tells sources that voices made earlier belong to another
 * device.
 */
#include "engine/audio/audio.hpp"

#include <map>

#include "engine/audio/null_audio_device.hpp"
#include "engine/audio/openal_audio_device.hpp"
#include "engine/core/log.hpp"

namespace engine {

namespace {
struct State {
    std::shared_ptr<AudioDevice> device = std::make_shared<NullAudioDevice>();
    std::uint64_t generation = 1;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
};
// Built on first call, so the null device exists before anything is installed and device() can
// always dereference it.
State& state() {
    static State s;
    return s;
}
} // namespace

AudioDevice& Audio::device() { return *state().device; }

void Audio::install(std::shared_ptr<AudioDevice> device) {
    State& s = state();
    s.device = device ? std::move(device) : std::make_shared<NullAudioDevice>();
    // Raised even when the same device is installed again, so sources remake their voices then
    // too.
    ++s.generation;
}

bool Audio::openDefaultDevice() {
    auto al = OpenAlAudioDevice::open();
    // Returns before install, so the current device and generation stay as they were.
    if (!al) {
        Log::warning("Audio: falling back to silent playback");
        return false;
    }
    install(std::move(al));
    return true;
}

NullAudioDevice* Audio::nullDevice() { return dynamic_cast<NullAudioDevice*>(state().device.get()); }
std::uint64_t Audio::deviceGeneration() { return state().generation; }

// Registering a path again replaces its clip; holders of the old pointer keep it alive.
void Audio::registerClip(std::string path, std::shared_ptr<AudioClip> clip) { state().clips[std::move(path)] = std::move(clip); }

std::shared_ptr<AudioClip> Audio::load(std::string_view path) {
    auto& clips = state().clips;
    auto it = clips.find(path);
    if (it == clips.end()) {
        Log::error("Audio: no clip at '" + std::string(path) + "'");
        return nullptr;
    }
    return it->second;
}

bool Audio::hasClip(std::string_view path) { return state().clips.find(path) != state().clips.end(); }

std::vector<std::string> Audio::clipPaths() {
    std::vector<std::string> out;
    for (const auto& kv : state().clips) out.push_back(kv.first);
    return out;
}

void Audio::clearClipsForTests() { state().clips.clear(); }

} // namespace engine
