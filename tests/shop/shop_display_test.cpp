#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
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
#include "tests/support/picture_measures.hpp"

using namespace engine;

namespace {

using engine::testing::difference;
using engine::testing::brightness;
using engine::testing::colourCount;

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
        EXPECT_GT(colourCount(*img), 60u) << "blank";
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

// Needs an X server (xvfb-run): the VIP prices read on their plates (they were white on white).
TEST(ShopDisplay, TheVipPricesStandOutFromTheirPlates) {
    MemoryPreferenceStore store;
    Preferences::install(&store);
    vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    vantorel::registerGameScenes();
    LogCapture log;
    auto img = shoot({"vip tab", "RankingMenu", 30, {"--press", "buyVIP@2"}}, log);
    ASSERT_TRUE(img);
    // The first card's price plate, in the 800 x 480 picture: its text and its ground.
    int light = 0, dark = 0;
    for (int y = 258; y < 292; ++y)
        for (int x = 75; x < 235; ++x) {
            const int b = brightness(*img, x, y);
            light += b > 170;
            dark += b < 90;
        }
    EXPECT_GT(light, 150) << "the price's glyphs";
    EXPECT_GT(dark, 2000) << "the plate under them";
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    Preferences::install(nullptr);
}
