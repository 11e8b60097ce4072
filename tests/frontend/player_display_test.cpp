/*
 * Takes a picture of each listed player screen, some of them after a button press, and checks that
 * its log has no error or unknown-name lines and that it is not blank. The pictures are kept until
 * the end, when each is compared with all the others, so two screens that fall back to the same
 * drawing are noticed. Preferences, locale and scene registry are set up once and serve the whole
 * run.
 */
#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "scenes/game_scenes.hpp"
#include "tests/frontend/menu_shot.hpp"

namespace vantorel {
namespace {

using menutest::Shot;

// Needs an X server (xvfb-run): each player screen draws a picture of its own, without a
// layout error.
TEST(PlayerDisplay, EveryPlayerScreenDrawsAPictureOfItsOwn) {
    engine::MemoryPreferenceStore store;
    engine::Preferences::install(&store);
    NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    registerGameScenes();
    const std::vector<Shot> shots{
        {"Achievement", {}},
        {"Achievement", {"--press", "achievementTab_4@2"}},
        {"Achievement", {"--press", "achievementTab_3@2"}},
        {"UserInfo", {}},
        {"UserInfo", {"--press", "ShowVipInfo@2"}},
        {"Avatar", {}},
        {"Avatar", {"--press", "Avatar 12@2"}}, // the shortfall panel
        {"National", {}},
        {"RankingMenu", {}},
        {"ChooseOnlineMode", {}},
        {"WifiGameMenu", {}},
        {"WifiGameMenu", {"--press", "openIPHistory@2"}},
        {"InternetGameMenu", {}},
        {"BetMenu", {}},
        {"OfferMenu", {}},
    };
    std::vector<engine::Image> pictures;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        const Shot& shot = shots[i];
        SCOPED_TRACE(shot.scene + (shot.actions.empty() ? "" : " " + shot.actions.back()));
        engine::LogCapture log;
        // The index becomes part of the file name, so the three Achievement shots go to names
        // ending in Achievement0, Achievement1 and Achievement2.
        auto img = menutest::shoot(shot, log, std::to_string(i));
        // The checks below dereference the picture, so a failed shot ends the test here.
        ASSERT_TRUE(img);
        for (const std::string& line : log.lines()) {
            EXPECT_EQ(line.find("error"), std::string::npos) << line;
            EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
        }
        EXPECT_GT(menutest::colourCount(*img), 60u) << "blank";
        pictures.push_back(*img);
    }
    // The 15 pictures make 105 pairs. The message gives positions in the shots list, counted from
    // 0.
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(menutest::difference(pictures[a], pictures[b]), 3.0) << "picture " << a << " looks like picture " << b;
    engine::Engine::resetForTests();
    ProfileManager::resetForTests();
    NationDetection::injectSystemLocale(std::nullopt);
    // Preferences hold the address of the local store, so it is taken out before the test returns.
    engine::Preferences::install(nullptr);
}

} // namespace
} // namespace vantorel
