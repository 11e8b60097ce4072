/*
 * Finds the assets folder afresh on every call; a variable that is set but empty counts as unset.
 */
#include "engine/core/asset_folder.hpp"

#include <cstdlib>

namespace engine {

std::filesystem::path AssetFolder::root() {
    if (const char* dir = std::getenv("VANTOREL_ASSET_DIR"); dir && *dir) return dir;
    if (const char* source = std::getenv("VANTOREL_SOURCE_DIR"); source && *source)
        return std::filesystem::path(source) / "assets";
    return VANTOREL_BUILT_ASSET_DIR;
}

} // namespace engine
