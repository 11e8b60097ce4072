/*
 * Works out the user's base folders from the environment, with the home folder as the base of both
 * defaults; no folder is created here.
 */
#include "engine/platform/xdg_folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine {
namespace {

std::filesystem::path absoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    std::filesystem::path path(value);
    // Unset, empty and relative values all come back as an empty path, so callers need a single
    // test.
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

std::filesystem::path XdgFolders::home() {
    if (const char* value = std::getenv("HOME"); value && *value) return value;
    // getpwuid_r keeps the entry's strings in this buffer; pw_dir is valid only while it lives.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        *found->pw_dir)
        return found->pw_dir;
    return ".";
}

std::filesystem::path XdgFolders::dataHome() {
    auto path = absoluteFromEnvironment("XDG_DATA_HOME");
    return path.empty() ? home() / ".local" / "share" : path;
}

std::filesystem::path XdgFolders::configHome() {
    auto path = absoluteFromEnvironment("XDG_CONFIG_HOME");
    return path.empty() ? home() / ".config" : path;
}

} // namespace engine
