#include "engine/platform/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <system_error>
#include <thread>

namespace engine {

namespace {

std::optional<long> readHolder(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    if (n <= 0) return std::nullopt;
    long pid = 0;
    const auto result = std::from_chars(text, text + n, pid);
    if (result.ec != std::errc{} || pid <= 0) return std::nullopt;
    return pid;
}

} // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // Close-on-exec: a helper program started by the game must not keep the profile locked.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder we may read but not write: an existing lock file still locks.
    if (fd_ < 0) fd_ = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        reason_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK) {
            reason_ = file.string() + ": " + std::strerror(errno);
            close(fd_);
            fd_ = -1;
            return;
        }
        state_ = State::HeldElsewhere;
        // The holder writes its id right after it takes the lock: give it a moment.
        for (int attempt = 0; attempt < 50 && !(holder_ = readHolder(fd_)); ++attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        close(fd_);
        fd_ = -1;
        return;
    }
    state_ = State::Held;
    // Only the message of a second game needs the id: a lock file we cannot write locks all the same.
    const std::string pid = std::to_string(getpid());
    const bool told = ftruncate(fd_, 0) == 0 && pwrite(fd_, pid.data(), pid.size(), 0) == static_cast<ssize_t>(pid.size());
    if (!told) reason_ = "cannot write the process id into " + file.string();
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);
}

} // namespace engine
