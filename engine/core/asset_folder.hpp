#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Where the game's data files live ("ui/MainMenu.json", "tracks/egypt.json"): the folder named by
// $VANTOREL_ASSET_DIR, else $VANTOREL_SOURCE_DIR/assets (tests), else the assets folder the game
// was built from.
class AssetFolder {
public:
    static std::filesystem::path root();
    static std::filesystem::path path(std::string_view relative) { return root() / relative; }
};

} // namespace engine
