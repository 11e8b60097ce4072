// The service clients take their addresses, constants and ids from the program's settings when
// nothing configured them first.
#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/device_id.hpp"
#include "shell/google_analytics.hpp"
#include "shell/server_highscore.hpp"
#include "tests/engine/platform/platform_fixture.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

// Derived setup runs after the ShellTest constructor, so these settings are put in place once the
// service clients' statics are already at their start values. The tests must therefore trigger the
// first use of each client themselves.
class ServiceSettingsTest : public shelltest::ShellTest {
protected:
    ServiceSettingsTest() {
        // The "none" folder is never created inside the temporary one, so the lookup finds no file
        // and the values below come from the environment alone.
        env.set("XDG_CONFIG_HOME", (config / "none").string()); // no settings file: defaults
        env.set("VANTOREL_HIGHSCORE_BASE_URL", "https://scores.env/");
        env.set("VANTOREL_HIGHSCORE_DIGEST_PREFIX", "ABCD");
        env.set("VANTOREL_HIGHSCORE_DIGEST_SUFFIX", "EFGHIJK");
        env.set("VANTOREL_ANALYTICS_BASE_URL", "https://collect.env");
        env.set("VANTOREL_ANALYTICS_TRACKING_ID", "UA-9-1");
        env.set("VANTOREL_DEBUG_LOGGING", std::nullopt);
        engine::DeviceId::inject("0123456789abcdef0123456789abcdef");
        engine::Device::resetForTests();
    }
    // The injected id is process-wide, so it is withdrawn here, before env and then config are
    // destroyed in reverse order of declaration.
    ~ServiceSettingsTest() override { engine::DeviceId::inject(std::nullopt); }

    engine::testing::TempFolder config;
    // Declared after config, so it is destroyed while the folder its variable points into still
    // exists.
    engine::testing::ScopedEnvironment env;
};

TEST_F(ServiceSettingsTest, HighscoreClientUsesTheSettings) {
    auto* client = engine::GameObject::create("Ranking")->addComponent<ServerHighscore>();
    client->postScore(5, 1, "dev-9", "A", "1");
    ASSERT_EQ(http.sent().size(), 1u);
    // The configured address ends in a slash and the expected one has a single slash before
    // "zelvo3", so joining must not double it.
    EXPECT_EQ(http.last().url, "https://scores.env/zelvo3/high.php");
    EXPECT_EQ(http.field(0, "HASH"), "27a4286defc55dd90e84aed270f8c1e5");
    EXPECT_FALSE(ServerHighscore::isLogDebug);
}

TEST_F(ServiceSettingsTest, AnalyticsUsesTheSettingsDeviceIdAndScreen) {
    const std::string url = GoogleAnalytics::screenViewUrl("Splash");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // check.
    EXPECT_EQ(url.rfind("https://collect.env/collect?v=1&ul=en-us&t=appview&sr=800x480&", 0), 0u) << url;
    // The ampersands on both sides make the whole parameter value match, not merely a part of it.
    EXPECT_NE(url.find("&tid=UA-9-1&"), std::string::npos) << url;
    EXPECT_NE(url.find("&cid=0123456789abcdef0123456789abcdef&"), std::string::npos) << url;
}

} // namespace
} // namespace vantorel
