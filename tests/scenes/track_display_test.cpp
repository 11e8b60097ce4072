/*
 * Renders the eight race scenes through the game's own shot command and checks the pictures
 * themselves. shoot() resets the engine state, runs the command in this process and reads back the
 * PNG; an empty result means that the command or the load failed. The test then checks each
 * picture alone and compares all pairs.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "app/shot_command.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_settings.hpp"
#include "scenes/track_scenes.hpp"

using namespace engine;

namespace {

std::optional<Image> shoot(const std::string& scene) {
    Engine::resetForTests();
    Physics::resetSettingsForTests();
    RenderSettings::reset();
    const std::string out = (std::filesystem::temp_directory_path() / ("vantorel_" + scene + ".png")).string();
    // A picture left by an earlier run must not pass for this one if the command writes nothing.
    std::remove(out.c_str());
    const char* argv[] = {"vantorel", "shot", "--scene", scene.c_str(), "--frames", "3", "--out", out.c_str(), "--size", "400x240"};
    // The 10 is the number of entries in argv and has to change with them.
    if (vantorel::runShotCommand(10, const_cast<char**>(argv)) != 0) return std::nullopt;
    auto img = Image::loadPng(out);
    std::remove(out.c_str());
    return img;
}

// Mean absolute difference per channel, 0..255.
double difference(const Image& a, const Image& b) {
    double sum = 0.0;
    // The bounds come from a, so b must be at least as large; here both are shot at 400x240.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

} // namespace

// Needs an X server (xvfb-run): each race scene draws its road, scenery and sky.
TEST(TrackDisplay, EveryTrackSceneDrawsAPictureOfItsOwn) {
    vantorel::registerTrackScenes();
    const char* scenes[] = {"Map_1_Egypt", "Map_2_India", "Map_3_Brazil", "Map_4_China",
                            "Map_5_HaNoi", "Map_6_Philippines", "Map_7_ThaiLand", "Map_8_USA"};
    std::vector<Image> shots;
    for (const char* scene : scenes) {
        SCOPED_TRACE(scene);
        auto img = shoot(scene);
        ASSERT_TRUE(img);
        // Not blank: many distinct colours, and the road's grey at the bottom middle.
        std::set<unsigned> colours;
        for (int y = 0; y < img->height(); y += 3)
            for (int x = 0; x < img->width(); x += 3) {
                const auto p = img->pixel(x, y);
                // Five bits a channel, so near shades count as one: red 96 and red 103 both give
                // 12.
                colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            }
        EXPECT_GT(colours.size(), 40u);
        const auto road = img->pixel(img->width() / 2, img->height() - 20);
        EXPECT_LT(std::abs(road.r - road.g), 40);
        EXPECT_LT(road.r, 150);
        shots.push_back(*img);
    }
    // Eight pictures make 28 pairs; starting b after a skips self-comparison and repeats.
    for (std::size_t a = 0; a < shots.size(); ++a)
        for (std::size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(difference(shots[a], shots[b]), 6.0) << scenes[a] << " looks like " << scenes[b];
    Engine::resetForTests();
}
