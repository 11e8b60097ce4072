#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/ui_action_script.hpp"

namespace vantorel {

// `vantorel shot --scene NAME --frames N --out F.png [--size WxH] [--press CONTROL[@FRAME]]...
// [--type CONTROL=TEXT[@FRAME]]...`: renders a registered scene for N frames of 1/30 s into an
// offscreen picture, acting on its controls as asked, and writes the last frame as a PNG.
// argv may start with the program name and "shot". Returns 0 on success, 2 on bad arguments
// or an unknown scene, 1 when there is no display or the picture cannot be written.
int runShotCommand(int argc, char** argv);

struct ShotOptions {
    std::string scene;
    std::vector<std::string> presses; // "CONTROL[@FRAME]", frames counted from the first frame of the scene
    std::vector<std::string> types;   // "CONTROL=TEXT[@FRAME]"
    int frames = 1;
    std::string out;
    int width = 800;
    int height = 480;
};

// The actions of --type and --press options (types first, so a box is filled before a press
// that reads it in the same frame).
std::vector<engine::UiActionScript::Action> scriptedActions(const std::vector<std::string>& types,
                                                            const std::vector<std::string>& presses);

// The options, or nothing with the reason in error.
std::optional<ShotOptions> parseShotOptions(const std::vector<std::string>& args, std::string& error);

} // namespace vantorel
