#pragma once

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/shot_command.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image.hpp"
#include "frontend/menu_statics.hpp"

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

// Mean absolute channel difference of two pictures of one size, 0 to 255.
inline double difference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

// Distinct colours (5 bits a channel) on a grid of every third pixel: a blank picture has few.
inline std::size_t colourCount(const engine::Image& img) {
    std::set<unsigned> colours;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const auto p = img.pixel(x, y);
            colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return colours.size();
}

} // namespace vantorel::menutest
