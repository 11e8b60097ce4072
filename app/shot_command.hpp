#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vantorel {

// `vantorel shot --scene NAME --frames N --out F.png [--size WxH]`: renders a registered scene
// for N frames of 1/30 s into an offscreen picture and writes the last frame as a PNG.
// argv may start with the program name and "shot". Returns 0 on success, 2 on bad arguments
// or an unknown scene, 1 when there is no display or the picture cannot be written.
int runShotCommand(int argc, char** argv);

struct ShotOptions {
    std::string scene;
    int frames = 1;
    std::string out;
    int width = 800;
    int height = 480;
};

// The options, or nothing with the reason in error.
std::optional<ShotOptions> parseShotOptions(const std::vector<std::string>& args, std::string& error);

} // namespace vantorel
