#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/temp_folder.hpp"

namespace engine::testing {

// A program run as a child process, its output kept in files of a folder of its own (opened
// before `prepare`, so a child that drops its rights still writes them). `prepare` runs in the
// child just before the program starts (limits, another user); it must only make system calls.
class ChildProcess {
public:
    ChildProcess(const std::vector<std::string>& args, const std::function<void()>& prepare = {}) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const std::string out = (output_ / "out").string(), err = (output_ / "err").string();
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            if (outFd < 0 || errFd < 0) _exit(125);
            dup2(outFd, 1);
            dup2(errFd, 2);
            if (prepare) prepare();
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~ChildProcess() {
        if (pid_ > 0 && !waited_) {
            kill(pid_, SIGKILL);
            wait();
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status, or 128 + the signal that ended it.
    int wait() {
        if (!waited_) {
            int status = 0;
            waitpid(pid_, &status, 0);
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            waited_ = true;
        }
        return status_;
    }
    void signal(int number) { kill(pid_, number); }
    std::string out() const { return readFile(output_ / "out"); }
    std::string err() const { return readFile(output_ / "err"); }

private:
    TempFolder output_;
    pid_t pid_ = -1;
    bool waited_ = false;
    int status_ = -1;
};

} // namespace engine::testing
