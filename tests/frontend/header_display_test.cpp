#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/log.hpp"
#include "engine/prefs/memory_preference_store.hpp"
#include "engine/render/image.hpp"
#include "scenes/game_scenes.hpp"
#include "tests/frontend/menu_shot.hpp"

using namespace engine;

namespace {

using engine::testing::brightness;
using engine::testing::difference;

// The main menu of a registered player with this name and the largest balances.
std::optional<Image> headerOf(const std::string& name, int balance, MemoryPreferenceStore& store) {
    vantorel::ProfileManager::resetForTests();
    vantorel::ProfileManager::init();
    vantorel::UserProfile& profile = *vantorel::ProfileManager::userProfile;
    profile.PlayerName(name);
    profile.IsHasName(true);
    profile.Money(balance);
    profile.Diamond(balance);
    store.flush();
    LogCapture log;
    return vantorel::menutest::shoot({"MainMenu", {}}, log, "_header");
}

int brightPixels(const Image& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += brightness(img, x, y) > 200;
    return n;
}

} // namespace

// Needs an X server (xvfb-run): a Chinese name draws in its glyphs, and it and the largest
// balances stay inside their plates.
TEST(HeaderDisplay, AChineseNameDrawsAndItAndTheLargestBalancesStayInTheirPlates) {
    MemoryPreferenceStore store;
    Preferences::install(&store);
    vantorel::NationDetection::injectSystemLocale(std::string("zh_CN.UTF-8"));
    vantorel::registerGameScenes();
    const std::string chinese = "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\xE8\xB5\x9B\xE8\xBD\xA6\xE6\x89\x8B\xE4\xB9\x8B\xE7\x8E\x8B"
                                "\xE5\xB0\x8F\xE6\x98\x8E\xE8\xB5\x9B\xE8\xBD\xA6\xE6\x89\x8B\xE4\xB9\x8B\xE7\x8E\x8B\xE5\xB0\x8F"
                                "\xE6\x98\x8E\xE8\xB5\x9B"; // 20 characters
    std::string boxes;
    for (int i = 0; i < 20; ++i) boxes += "\xEF\xBF\xBD"; // what a font without them draws
    auto named = headerOf(chinese, INT_MAX, store);
    auto unknown = headerOf(boxes, INT_MAX, store);
    auto plain = headerOf("Ace", 0, store);
    ASSERT_TRUE(named && unknown && plain);
    // The name plate (6..182 x 6..50): glyphs, and not the replacement glyphs.
    EXPECT_GT(brightPixels(*named, 52, 14, 178, 42), 150) << "the name is drawn";
    EXPECT_GT(difference(*named, *unknown, 52, 14, 178, 42), 8.0) << "drawn as boxes";
    // Between the plates nothing of their texts: name | stars, coins' plus, cash's plus | VIP.
    EXPECT_EQ(brightPixels(*named, 183, 12, 190, 44), 0);
    EXPECT_EQ(brightPixels(*named, 464, 12, 472, 44), 0);
    EXPECT_EQ(brightPixels(*named, 612, 12, 620, 44), 0);
    // The coin and cash icons look as they do beside a balance of 0: no digit runs onto them.
    EXPECT_LT(difference(*named, *plain, 300, 12, 334, 46), 1.0) << "coins";
    EXPECT_LT(difference(*named, *plain, 474, 12, 508, 46), 1.0) << "cash";
    Engine::resetForTests();
    vantorel::ProfileManager::resetForTests();
    vantorel::NationDetection::injectSystemLocale(std::nullopt);
    Preferences::install(nullptr);
}
