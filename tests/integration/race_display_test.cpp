#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/image.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// Mean absolute difference per channel, 0..255.
double difference(const engine::Image& a, const engine::Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

std::size_t colours(const engine::Image& img) {
    std::set<unsigned> seen;
    for (int y = 0; y < img.height(); y += 3)
        for (int x = 0; x < img.width(); x += 3) {
            const auto p = img.pixel(x, y);
            seen.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
        }
    return seen.size();
}

} // namespace

// Needs an X server (xvfb-run). Frame 30 is in the count-down with the field on the grid;
// by frame 150 the cars have been released and the chase camera has followed the player away.
TEST(RaceDisplay, ARaceReachedThroughLoadingMovesOffTheGridAfterTheCountDown) {
    engine::testing::TempFolder folder;
    const auto early = folder / "frame30.png", late = folder / "frame150.png";
    const std::string command = std::string(VANTOREL_BINARY) + " race --map EGYPT --mode CLASSIC --seed 7 --shot 30:'" +
                                early.string() + "' --shot 150:'" + late.string() + "' --data-dir '" +
                                (folder / "data").string() + "' > '" + (folder / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << engine::testing::readFile(folder / "log.txt");
    const auto a = engine::Image::loadPng(early.string());
    const auto b = engine::Image::loadPng(late.string());
    ASSERT_TRUE(a && b);
    ASSERT_EQ(a->width(), b->width());
    ASSERT_EQ(a->height(), b->height());
    EXPECT_GT(colours(*a), 200u);
    EXPECT_GT(colours(*b), 200u);
    // The same race two seconds after the release: another picture, not the grid again.
    // (Two count-down frames differ by about 13 as the camera settles; these by about 32.)
    EXPECT_GT(difference(*a, *b), 22.0);
}
