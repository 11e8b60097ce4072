#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// One run of a whole program, timed from outside as a user would time it.
struct ProcessRun {
    bool started = false;
    int status = -1;         // exit status, or -1 when it did not exit normally
    double wallSeconds = 0.0;
    double peakMiB = 0.0;    // its own peak resident set
    std::string output;      // standard output and error together
};

// Runs argv[0] (a path, or a name looked up on PATH) in `home`, with HOME set to it, its output kept.
inline ProcessRun runProcess(const std::vector<std::string>& argv, const std::filesystem::path& home) {
    ProcessRun run;
    const std::filesystem::path log = home / "output.log";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("HOME=", 0) != 0) env.emplace_back(*e);
    env.push_back("HOME=" + home.string());
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    const std::filesystem::path here = std::filesystem::current_path();
    std::filesystem::current_path(home);
    const auto t0 = std::chrono::steady_clock::now();
    pid_t pid = 0;
    run.started = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data()) == 0;
    std::filesystem::current_path(here);
    posix_spawn_file_actions_destroy(&files);
    if (!run.started) return run;
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    run.output = text.str();
    return run;
}

// The program's full path on PATH or in /usr/games (where Debian puts games), or "" when absent.
inline std::string findProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(std::string(path ? path : "") + ":/usr/games");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (!dir.empty() && access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return "";
}
