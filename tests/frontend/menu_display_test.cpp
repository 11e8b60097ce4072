/*
 * Shoots a list of menu scenes one after another, collects the pictures, and then compares them
 * pair by pair. A shot must leave a log without error or missing-clip lines and a picture with
 * more than 60 colours before it joins the collection. The shots share one preference store, so
 * the order of the list matters: what one screen saves can change how a later one looks.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/image.hpp"
#include "engine/ui/ui_resources.hpp"
#include "scenes/game_scenes.hpp"
#include "tests/frontend/menu_shot.hpp"

using namespace engine;

using vantorel::menutest::difference;
using vantorel::menutest::Shot;
using vantorel::menutest::shoot;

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
        // A new capture for each shot ties a bad line to the scene named in the trace.
        LogCapture log;
        auto img = shoot(shot, log);
        // No picture means that the shot command failed or its PNG did not load. The code below
        // dereferences the result, so the test stops here.
        ASSERT_TRUE(img);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
            EXPECT_EQ(line.find("no clip"), std::string::npos) << line;
        }
        EXPECT_GT(vantorel::menutest::colourCount(*img), 60u) << "blank";
        pictures.push_back(*img);
    }
    // Starting b at a + 1 compares each pair once and no picture with itself: 12 shots make 66
    // comparisons.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(difference(pictures[a], pictures[b]), 3.0) << "picture " << a << " looks like picture " << b;
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    // The store is a local of this test, so it is uninstalled before it goes out of scope.
    Preferences::install(nullptr);
}
