#include "engine/platform/game_settings.hpp"

#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/platform/platform_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;
using testing::TempFolder;

GameSettings::Environment environment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

const GameSettings::Environment kNoEnvironment = environment({});

class GameSettingsTest : public ::testing::Test {
protected:
    fs::path write(const std::string& json) {
        std::ofstream(file) << json;
        return file;
    }
    TempFolder dir;
    fs::path file = dir / "settings.json";
};

void expectDefaults(const GameSettings& s) {
    EXPECT_EQ(s.highscoreBaseUrl, "");
    EXPECT_EQ(s.highscoreDigestPrefix, "");
    EXPECT_EQ(s.highscoreDigestSuffix, "");
    EXPECT_EQ(s.interstitialPlacementId, "");
    EXPECT_EQ(s.rewardedVideoGameId, "");
    EXPECT_EQ(s.analyticsTrackingId, "");
    EXPECT_EQ(s.analyticsBaseUrl, "");
    EXPECT_EQ(s.feedbackAddress, "");
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_FALSE(s.debugLogging);
}

TEST_F(GameSettingsTest, AMissingFileGivesTheDefaultsSilently) {
    LogCapture log;
    expectDefaults(GameSettings::load(dir / "absent.json", kNoEnvironment));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(GameSettingsTest, ReadsEveryMember) {
    write(R"({"highscoreBaseUrl":"https://scores.example","highscoreDigestPrefix":"pre","highscoreDigestSuffix":"suf",
              "interstitialPlacementId":"inter","rewardedVideoGameId":"video","analyticsTrackingId":"UA-1",
              "analyticsBaseUrl":"https://stats.example","feedbackAddress":"me@example.com",
              "windowWidth":1920,"windowHeight":1080,"fullScreen":true,"debugLogging":true})");
    LogCapture log;
    GameSettings s = GameSettings::load(file, kNoEnvironment);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.highscoreBaseUrl, "https://scores.example");
    EXPECT_EQ(s.highscoreDigestPrefix, "pre");
    EXPECT_EQ(s.highscoreDigestSuffix, "suf");
    EXPECT_EQ(s.interstitialPlacementId, "inter");
    EXPECT_EQ(s.rewardedVideoGameId, "video");
    EXPECT_EQ(s.analyticsTrackingId, "UA-1");
    EXPECT_EQ(s.analyticsBaseUrl, "https://stats.example");
    EXPECT_EQ(s.feedbackAddress, "me@example.com");
    EXPECT_EQ(s.windowWidth, 1920);
    EXPECT_EQ(s.windowHeight, 1080);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_TRUE(s.debugLogging);
}

TEST_F(GameSettingsTest, MalformedJsonLogsOneLineAndKeepsTheDefaults) {
    for (const char* text : {"{\"windowWidth\": 1920,", "[1, 2]", "\"text\"", "", "{\"highscoreDigestPrefix\":\"s3cr3t\" x}"}) {
        write(text);
        LogCapture log;
        expectDefaults(GameSettings::load(file, kNoEnvironment));
        EXPECT_EQ(log.lines().size(), 1u) << text;
        EXPECT_FALSE(log.contains("s3cr3t"));
    }
}

TEST_F(GameSettingsTest, AWrongMemberIsLoggedAndOnlyThatMemberKeepsItsDefault) {
    write(R"({"highscoreDigestPrefix":12345,"highscoreDigestSuffix":"s3cr3t-suffix","windowWidth":"wide",
              "windowHeight":0,"fullScreen":1,"debugLogging":true,"feedbackAddress":null,
              "analyticsTrackingId":["s3cr3t-id"],"rewardedVideoGameId":"game-7","windowSize":3})");
    LogCapture log;
    GameSettings s = GameSettings::load(file, kNoEnvironment);
    EXPECT_EQ(s.highscoreDigestPrefix, "");
    EXPECT_EQ(s.highscoreDigestSuffix, "s3cr3t-suffix");
    EXPECT_EQ(s.windowWidth, 1280);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_TRUE(s.debugLogging);
    EXPECT_EQ(s.feedbackAddress, "");
    EXPECT_EQ(s.analyticsTrackingId, "");
    EXPECT_EQ(s.rewardedVideoGameId, "game-7");
    for (const char* key : {"highscoreDigestPrefix", "windowWidth", "windowHeight", "fullScreen", "feedbackAddress",
                            "analyticsTrackingId", "windowSize"})
        EXPECT_EQ(log.count(std::string("\"") + key + "\""), 1u) << key;
    EXPECT_EQ(log.lines().size(), 7u);
    for (const char* secret : {"12345", "s3cr3t", "game-7"}) EXPECT_FALSE(log.contains(secret)) << secret;
}

TEST_F(GameSettingsTest, WindowSidesOutOfRangeKeepTheDefault) {
    for (const char* value : {"-5", "0", "16385", "4294967296", "18446744073709551615", "1280.0", "1e3"}) {
        write(std::string(R"({"windowWidth":)") + value + "}");
        LogCapture log;
        EXPECT_EQ(GameSettings::load(file, kNoEnvironment).windowWidth, 1280) << value;
        EXPECT_EQ(log.lines().size(), 1u) << value;
    }
    write(R"({"windowWidth":16384,"windowHeight":1})");
    GameSettings s = GameSettings::load(file, kNoEnvironment);
    EXPECT_EQ(s.windowWidth, 16384);
    EXPECT_EQ(s.windowHeight, 1);
}

TEST_F(GameSettingsTest, EnvironmentOverridesTheFile) {
    write(R"({"highscoreBaseUrl":"https://file.example","windowWidth":1920,"fullScreen":true,"feedbackAddress":"f@x"})");
    LogCapture log;
    GameSettings s = GameSettings::load(file, environment({
                                                  {"VANTOREL_HIGHSCORE_BASE_URL", "https://env.example"},
                                                  {"VANTOREL_HIGHSCORE_DIGEST_PREFIX", "p"},
                                                  {"VANTOREL_WINDOW_WIDTH", "1024"},
                                                  {"VANTOREL_WINDOW_HEIGHT", "600"},
                                                  {"VANTOREL_FULL_SCREEN", "off"},
                                                  {"VANTOREL_DEBUG_LOGGING", "YES"},
                                                  {"VANTOREL_FEEDBACK_ADDRESS", ""},
                                                  {"VANTOREL_ANALYTICS_TRACKING_ID", "UA-2"},
                                              }));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(s.highscoreBaseUrl, "https://env.example");
    EXPECT_EQ(s.highscoreDigestPrefix, "p");
    EXPECT_EQ(s.windowWidth, 1024);
    EXPECT_EQ(s.windowHeight, 600);
    EXPECT_FALSE(s.fullScreen);
    EXPECT_TRUE(s.debugLogging);
    EXPECT_EQ(s.feedbackAddress, ""); // set but empty clears the file's value
    EXPECT_EQ(s.analyticsTrackingId, "UA-2");
}

TEST_F(GameSettingsTest, AnOverrideThatDoesNotConvertIsLoggedAndIgnored) {
    write(R"({"windowWidth":1920,"fullScreen":true})");
    LogCapture log;
    GameSettings s = GameSettings::load(file, environment({{"VANTOREL_WINDOW_WIDTH", "1920px"},
                                                           {"VANTOREL_WINDOW_HEIGHT", ""},
                                                           {"VANTOREL_FULL_SCREEN", "maybe"}}));
    EXPECT_EQ(s.windowWidth, 1920);
    EXPECT_EQ(s.windowHeight, 768);
    EXPECT_TRUE(s.fullScreen);
    EXPECT_EQ(log.lines().size(), 3u);
    EXPECT_TRUE(log.contains("VANTOREL_WINDOW_WIDTH"));
    EXPECT_FALSE(log.contains("1920px"));
}

TEST_F(GameSettingsTest, EnvironmentNamesAndTheDefaultPath) {
    EXPECT_EQ(GameSettings::environmentName("highscoreBaseUrl"), "VANTOREL_HIGHSCORE_BASE_URL");
    EXPECT_EQ(GameSettings::environmentName("windowWidth"), "VANTOREL_WINDOW_WIDTH");
    EXPECT_EQ(GameSettings::environmentName("fullScreen"), "VANTOREL_FULL_SCREEN");
    EXPECT_EQ(GameSettings::environmentName("rewardedVideoGameId"), "VANTOREL_REWARDED_VIDEO_GAME_ID");

    ScopedEnvironment env;
    env.set("XDG_CONFIG_HOME", (dir / "config").string());
    EXPECT_EQ(GameSettings::defaultPath(), dir / "config" / "vantorel" / "settings.json");

    // The one-argument load reads the real environment.
    env.set("VANTOREL_WINDOW_HEIGHT", "700");
    EXPECT_EQ(GameSettings::load(dir / "absent.json").windowHeight, 700);
}

TEST_F(GameSettingsTest, AFolderInPlaceOfTheFileIsLogged) {
    fs::create_directory(file);
    LogCapture log;
    expectDefaults(GameSettings::load(file, kNoEnvironment));
    EXPECT_EQ(log.lines().size(), 1u);
}

} // namespace
} // namespace engine
