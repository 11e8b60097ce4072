/*
 * Picks the data folder, an override if set or else one under the XDG data home, and creates it
 * whenever the path is requested. The path is returned even if creation fails, so getting one does
 * not prove the folder exists.
 */
#include "engine/platform/data_folder.hpp"

#include <system_error>

#include "engine/core/log.hpp"
#include "engine/platform/xdg_folders.hpp"

namespace engine {
namespace {

std::filesystem::path& overridden() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path& lastFailure() {
    static std::filesystem::path folder;
    return folder;
}

} // namespace

std::filesystem::path DataFolder::defaultPath() { return XdgFolders::dataHome() / "vantorel"; }

void DataFolder::setOverride(std::filesystem::path folder) { overridden() = std::move(folder); }

std::filesystem::path DataFolder::path() {
    std::filesystem::path folder = overridden().empty() ? defaultPath() : overridden();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        // Repeated failures on one folder log once; a different folder or a success in between
        // allows logging again.
        if (lastFailure() != folder)
            Log::error("DataFolder: cannot create " + folder.string() + (ec ? " (" + ec.message() + ")" : ""));
        lastFailure() = folder;
    } else {
        lastFailure().clear();
    }
    return folder;
}

} // namespace engine
