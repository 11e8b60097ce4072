#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/shot_command.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/image.hpp"
#include "frontend/menu_statics.hpp"
#include "scenes/game_scenes.hpp"

using namespace engine;

namespace {

struct Shot {
    const char* what;
    std::string scene;
    int frames;
    std::vector<std::string> actions;
};

std::optional<Image> shoot(const Shot& shot, LogCapture& log) {
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::MenuStatics::resetForTests();
    // Named after the process, so runs from other build folders at the same time never share it.
    const std::string out = (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "_vantorel_shop_shot.png")).string();
    std::remove(out.c_str());
    std::vector<std::string> args{"vantorel", "shot", "--scene", shot.scene, "--frames", std::to_string(shot.frames), "--out", out};
    args.insert(args.end(), shot.actions.begin(), shot.actions.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    log.clear();
    if (vantorel::runShotCommand(static_cast<int>(argv.size()), argv.data()) != 0) return std::nullopt;
    auto img = Image::loadPng(out);
    std::remove(out.c_str());
    return img;
}

double difference(const Image& a, const Image& b) {
    double sum = 0.0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const auto p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
        }
    return sum / (3.0 * a.width() * a.height());
}

double brightness(const Image& img, int x0, int y0, int x1, int y1) {
    double sum = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto p = img.pixel(x, y);
            sum += p.r + p.g + p.b;
        }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

} // namespace

// Needs an X server (xvfb-run): the garage's tabs and views, the booster and the payment screens.
TEST(ShopDisplay, GarageTabsViewsLightBoostersAndPaymentEachDrawAPictureOfTheirOwn) {
    MemoryPreferenceStore store;
    Preferences::install(&store);
    vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    vantorel::registerGameScenes();
    const std::vector<Shot> shots{
        {"buy car tab", "CarShop", 20, {}},
        {"upgrade tab", "CarShop", 20, {"--press", "Button Upgrade@3"}},
        {"colour tab", "CarShop", 20, {"--press", "Button Color@3"}},
        {"items tab", "CarShop", 20, {"--press", "Button Items@3"}},
        {"free look", "CarShop", 20, {"--press", "viewCarButton@3"}},
        {"free look after 3 s", "CarShop", 20 + 90, {"--press", "viewCarButton@3"}},
        {"free look, light on", "CarShop", 20, {"--press", "viewCarButton@3", "--press", "turnOnLightButton@5"}},
        {"boosters", "PowerUpMenu", 20, {}},
        {"payment", "PaymentMenu", 20, {}},
    };
    std::vector<Image> pictures;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.what);
        LogCapture log;
        auto img = shoot(shot, log);
        ASSERT_TRUE(img);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
            EXPECT_EQ(line.find("layout"), std::string::npos) << line;
        }
        std::set<unsigned> colours;
        for (int y = 0; y < img->height(); y += 3)
            for (int x = 0; x < img->width(); x += 3) {
                const auto p = img->pixel(x, y);
                colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
            }
        EXPECT_GT(colours.size(), 60u) << "blank";
        pictures.push_back(*img);
    }
    // The black car stands in the middle of the frame, darker than the turntable beside it.
    EXPECT_LT(brightness(pictures[0], 370, 250, 430, 300), 0.6 * brightness(pictures[0], 500, 300, 570, 340));
    // The light switch lights the front of the car.
    EXPECT_GT(brightness(pictures[6], 250, 150, 550, 400), brightness(pictures[4], 250, 150, 550, 400) + 5.0);
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(difference(pictures[a], pictures[b]), 1.0) << shots[a].what << " looks like " << shots[b].what;
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    Preferences::install(nullptr);
}
