#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/shot_command.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "frontend/menu_statics.hpp"
#include "tests/support/picture_measures.hpp"

namespace vantorel::menutest {

// One picture of a menu scene through `vantorel shot`, with its options ("--press", "X@2").
struct Shot {
    std::string scene;
    std::vector<std::string> actions;
};

// Shoots a scene on a fresh engine and profile registry; the log of the run is in `log`.
inline std::optional<engine::Image> shoot(const Shot& shot, engine::LogCapture& log, const std::string& tag = {}) {
    engine::Engine::resetForTests();
    ProfileManager::resetForTests();
    MenuStatics::resetForTests();
    // Named after the process, so runs from two build folders at once never share a picture.
    const std::string out = (std::filesystem::temp_directory_path() /
                             ("vantorel_shot_" + std::to_string(getpid()) + "_" + shot.scene + tag + ".png")).string();
    std::remove(out.c_str());
    std::vector<std::string> args{"vantorel", "shot", "--scene", shot.scene, "--frames", "20", "--out", out};
    args.insert(args.end(), shot.actions.begin(), shot.actions.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    log.clear();
    if (runShotCommand(static_cast<int>(argv.size()), argv.data()) != 0) return std::nullopt;
    auto img = engine::Image::loadPng(out);
    std::remove(out.c_str());
    return img;
}

using engine::testing::colourCount;
using engine::testing::difference;

} // namespace vantorel::menutest
