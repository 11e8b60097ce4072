#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its files (the preference store, the device id): $XDG_DATA_HOME/vantorel/
// or ~/.local/share/vantorel/, unless the program's --data-dir names another folder.
class DataFolder {
public:
    // The folder, created on demand. A folder that cannot be created is logged once and its path
    // still returned: whatever then opens a file in it reports its own failure.
    static std::filesystem::path path();
    // The folder --data-dir names; an empty path restores the default.
    static void setOverride(std::filesystem::path folder);
    // The default folder, not created.
    static std::filesystem::path defaultPath();
};

} // namespace engine
