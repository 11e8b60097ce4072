#pragma once

#include <filesystem>

namespace engine {

// The user's base folders as the XDG base-directory rules give them. A relative value of
// XDG_DATA_HOME or XDG_CONFIG_HOME is ignored, as the rules require.
class XdgFolders {
public:
    // $HOME, else the password database's home; "." when neither is known.
    static std::filesystem::path home();
    // $XDG_DATA_HOME, else ~/.local/share.
    static std::filesystem::path dataHome();
    // $XDG_CONFIG_HOME, else ~/.config.
    static std::filesystem::path configHome();
};

} // namespace engine
