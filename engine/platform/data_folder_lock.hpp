#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// One game per profile: an exclusive flock on "vantorel.lock" in the data folder, held for the
// life of the object (the kernel lets it go when the process dies, so a kill leaves no stale lock).
// The holder's process id is written into the file for the one that finds it taken.
class DataFolderLock {
public:
    enum class State {
        Held,        // this process holds the folder
        HeldElsewhere, // another process does: leave the store alone
        Unavailable, // no lock file could be made (a folder we cannot write): nobody can write there
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    State state() const { return state_; }
    // The holder's process id when another process holds the folder and has written it.
    std::optional<long> holder() const { return holder_; }
    // Why the lock is unavailable, or why a held lock does not name its holder.
    const std::string& reason() const { return reason_; }

    static constexpr const char* kFileName = "vantorel.lock";

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::optional<long> holder_;
    std::string reason_;
};

} // namespace engine
