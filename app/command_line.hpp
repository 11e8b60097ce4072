#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantorel {

// What the program was asked to do.
struct CommandLine {
    enum class Command { Play, Help, Version, Shot, Race };
    Command command = Command::Play;
    std::string dataDir;          // empty: the default data folder
    std::string inputScript;      // --input FILE: scripted touches and keys (app/input_script.hpp)
    bool headless = false;        // null devices, fixed 1/30 s frames
    long long frames = -1;        // stop after this many frames; -1 runs until quit
    std::string scene;            // opened right after start-up; empty: the daily-login rule decides
    std::vector<std::string> presses; // "CONTROL[@FRAME]"
    std::vector<std::string> types;   // "CONTROL=TEXT[@FRAME]"
    std::vector<std::string> rest; // a sub-command's own arguments (all but --data-dir)
};

// Parses argv; on a usage error returns nullopt and sets error to a one-line reason.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string>& args, std::string& error);

std::string usageText();

} // namespace vantorel
