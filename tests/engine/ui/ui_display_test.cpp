/*
 * Draws the test screen with the real renderer at 800 x 480, captures one frame, and compares
 * chosen pixels with the colours they must have. The slant of the HUD's text has no single pixel
 * to check, so it is measured by fitting a line through the yellow pixels.
 */
#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/core/engine.hpp"
#include "engine/gui/gui.hpp"
#include "engine/render/display.hpp"
#include "engine/render/render_system.hpp"
#include "engine/ui/ui_resources.hpp"
#include "tests/engine/ui/test_screen.hpp"

// Needs an X server (xvfb-run): the OpenGL backend draws the test screen into a picture.
TEST(UiDisplay, TestScreenShowsEveryControlAndTheHud) {
    // Engine, GUI and resources keep global state, and this test has no fixture to clear what
    // others left in it.
    engine::Engine::resetForTests();
    engine::Gui::resetForTests();
    engine::UiResources::clearForTests();
    engine::Display::Options o;
    o.offscreenWidth = 800;
    o.offscreenHeight = 480;
    o.input = false;
    auto display = engine::Display::open(o);
    ASSERT_TRUE(display) << "no display: run under xvfb-run";
    engine::Gui::install();
    ASSERT_TRUE(test_screen::build());

    engine::Image shot;
    // Stays false if the callback never runs, so the check below catches a missing capture as well
    // as a failed one.
    bool ok = false;
    engine::Engine::runFrame(1.0f / 30.0f);
    engine::RenderSystem::captureNextFrame([&](const engine::Image& img, bool good) {
        shot = img;
        ok = good;
    });
    // The request is for the next frame, so this is the one that gets captured.
    engine::Engine::runFrame(1.0f / 30.0f);
    ASSERT_TRUE(ok);
    ASSERT_EQ(shot.width(), 800);
    ASSERT_EQ(shot.height(), 480);
    if (const char* keep = std::getenv("VANTOREL_KEEP_UI_SHOT")) shot.savePng(keep);

    for (const test_screen::Probe& p : test_screen::probes()) {
        const glm::u8vec4 got = shot.pixel(p.at.x, p.at.y);
        // Widened to signed integers first, because in bytes 10 - 12 would wrap round to 254.
        // Alpha is left out of the comparison.
        const glm::ivec4 d = glm::abs(glm::ivec4(got) - glm::ivec4(p.colour));
        EXPECT_LE(std::max({d.r, d.g, d.b}), 4) << p.what << " at " << p.at.x << "," << p.at.y << ": " << int(got.r)
                                                << "," << int(got.g) << "," << int(got.b);
    }

    // The HUD's yellow text, turned clockwise: its pixels climb down to the right.
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    const engine::Rect box = test_screen::TestHud::kBox;
    for (int y = static_cast<int>(box.y); y < box.yMax(); ++y)
        for (int x = static_cast<int>(box.x); x < box.xMax(); ++x) {
            const glm::u8vec4 c = shot.pixel(x, y);
            if (c.r > 180 && c.g > 160 && c.b < 90) {
                n += 1;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                sxy += double(x) * y;
            }
        }
    ASSERT_GT(n, 150);
    // The least-squares slope of y over x. With y growing downwards a clockwise turn is positive,
    // and 10 degrees gives about 0.176. The pixel count checked above keeps an empty set from
    // reaching this division.
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    EXPECT_NEAR(slope, std::tan(10.0 * 3.14159265 / 180.0), 0.08);

    // The display closes last, so whatever these still hold is released while it exists.
    engine::Engine::resetForTests();
    engine::Gui::resetForTests();
    engine::UiResources::clearForTests();
    display.reset();
}
