#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// This installation's id towards outside services: 128 random bits as 32 lowercase hex digits,
// made on the first run and kept in the data folder. It is never derived from the machine, and a
// new data folder means a new id.
class DeviceId {
public:
    static constexpr std::string_view kFileName = "device_id";

    // The id kept in DataFolder::path() (made on first use), or the injected one.
    static const std::string& get();
    // Reads the id from `file`, or makes and writes a new one when the file is missing, empty or
    // not an id (logged). An id that cannot be written is still returned, for this run only.
    static std::string loadOrCreate(const std::filesystem::path& file);
    static bool isValid(std::string_view id);

    // Tests: a fixed id (nullopt restores the kept one), and forgetting the cached id.
    static void inject(std::optional<std::string> id);
    static void resetForTests();
};

} // namespace engine
