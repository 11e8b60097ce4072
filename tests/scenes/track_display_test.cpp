/*
 * Renders each race scene to a PNG through the same shot command a user would run, then measures
 * the pictures. A scene passes when it shows many colours and a dark, greyish road near the
 * bottom, and when it differs clearly from every other scene. The pictures are kept until all are
 * taken, because the last check compares them in pairs.
 */
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/shot_command.hpp"
#include "engine/core/engine.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/image.hpp"
#include "engine/render/render_settings.hpp"
#include "scenes/track_scenes.hpp"
#include "tests/support/picture_measures.hpp"

using namespace engine;

namespace {

using engine::testing::difference;
using engine::testing::colourCount;

// Returns nothing if the command reports failure; otherwise it gives back whatever loadPng made of
// the file. The three resets keep one scene's objects, physics and lighting out of the next
// picture.
std::optional<Image> shoot(const std::string& scene) {
    Engine::resetForTests();
    Physics::resetSettingsForTests();
    RenderSettings::reset();
    const std::string out = (std::filesystem::temp_directory_path() / ("vantorel_" + scene + ".png")).string();
    // A picture left by an earlier run must not pass for the new one.
    std::remove(out.c_str());
    const char* argv[] = {"vantorel", "shot", "--scene", scene.c_str(), "--frames", "3", "--out", out.c_str(), "--size", "400x240"};
    if (vantorel::runShotCommand(10, const_cast<char**>(argv)) != 0) return std::nullopt;
    auto img = Image::loadPng(out);
    std::remove(out.c_str());
    return img;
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
        EXPECT_GT(colourCount(*img), 40u);
        // For a picture of 400 by 240 this is the pixel at column 200, row 220.
        const auto road = img->pixel(img->width() / 2, img->height() - 20);
        // Grey is judged by red and green lying within 40 of each other, and dark by red below
        // 150. Sand or a bright sky would fail the second test.
        EXPECT_LT(std::abs(road.r - road.g), 40);
        EXPECT_LT(road.r, 150);
        shots.push_back(*img);
    }
    // Eight scenes make 28 pairs. The indices also name the scenes, since a failed shot ends the
    // test before the two lists can drift apart.
    for (std::size_t a = 0; a < shots.size(); ++a)
        for (std::size_t b = a + 1; b < shots.size(); ++b)
            EXPECT_GT(difference(shots[a], shots[b]), 6.0) << scenes[a] << " looks like " << scenes[b];
    Engine::resetForTests();
}
