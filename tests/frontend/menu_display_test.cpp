#include <cmath>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/shot_command.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/ui_resources.hpp"
#include "frontend/menu_statics.hpp"
#include "scenes/game_scenes.hpp"

using namespace engine;

namespace {

struct Shot {
    std::string scene;
    std::vector<std::string> actions; // shot options: "--press", "btnSetting@2", ...
};

std::optional<Image> shoot(const Shot& shot, LogCapture& log) {
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::MenuStatics::resetForTests();
    const std::string out = (std::filesystem::temp_directory_path() / ("vantorel_menu_" + shot.scene + ".png")).string();
    std::remove(out.c_str());
    std::vector<std::string> args{"vantorel", "shot", "--scene", shot.scene, "--frames", "20", "--out", out};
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

} // namespace

// Needs an X server (xvfb-run): each menu screen draws a picture of its own, without a layout error.
TEST(MenuDisplay, EveryMenuScreenDrawsAPictureOfItsOwn) {
    MemoryPreferenceStore store;
    Preferences::install(&store);
    vantorel::NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    vantorel::registerGameScenes();
    const std::vector<Shot> shots{
        {"MainMenu", {}}, // a new player: the name dialog
        {"MainMenu", {"--type", "txtName=Ace@1", "--press", "RegisterOnClick@2"}}, // the career panel
        {"MainMenu", {"--press", "btnSetting@3"}},                                  // the settings dialog
        {"QuickRace", {}},
        {"CarShop", {}},
        {"QuestMenu", {}},
        {"DailyLogin", {}}, // before the gift screen, which starts the streak
        {"GiftMenu", {}},
        {"GiftMenu", {"--press", "btnDaily@2"}},
        {"FreeCoinScene", {}},
        {"EventMenu", {}},
        {"EventMenu", {"--press", "eventButton_0@3"}}, // the prize dialog
    };
    std::vector<Image> pictures;
    for (const Shot& shot : shots) {
        SCOPED_TRACE(shot.scene + (shot.actions.empty() ? "" : " " + shot.actions.back()));
        LogCapture log;
        auto img = shoot(shot, log);
        ASSERT_TRUE(img);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
            EXPECT_EQ(line.find("no clip"), std::string::npos) << line;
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
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(difference(pictures[a], pictures[b]), 3.0) << "picture " << a << " looks like picture " << b;
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    Preferences::install(nullptr);
}
