#include "engine/platform/url_opener.hpp"

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "tests/engine/platform/platform_fixture.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::ScopedEnvironment;
using testing::TempFolder;

TEST(UrlOpener, AcceptsOnlyTheGamesSchemes) {
    const std::pair<const char*, bool> cases[] = {
        {"http://example.com", true},
        {"https://example.com/watch?v=1&t=2", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"mailto:feedback@example.com?subject=Hello World", true},
        {"market://details?id=com.example.game", true},
        {"tizenstore://ProductDetail/000000", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"httpx://example.com", false},
        {"example.com", false},
        {"", false},
        {":http", false},
        {"-http://x", false},
        {"--help", false},
        {" http://example.com", false},
        {"http://example.com\nfile:///etc/passwd", false},
        {"http://exa\tmple.com", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(UrlOpener::isAllowed(url), allowed) << '"' << url << '"';
    EXPECT_FALSE(UrlOpener::isAllowed(std::string_view("http://a\0b", 10)));
}

TEST(UrlOpener, RefusesWithALogLineThatNamesOnlyTheScheme) {
    RecordingUrlOpener recorder;
    LogCapture log;
    EXPECT_FALSE(UrlOpener::open("file:///home/player/secret-token"));
    EXPECT_TRUE(recorder.urls().empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("\"file\""));
    EXPECT_FALSE(log.contains("secret-token"));
}

TEST(UrlOpener, HandsTheExactUrlToTheLauncher) {
    RecordingUrlOpener recorder;
    EXPECT_TRUE(UrlOpener::open("market://details?id=com.example.game"));
    EXPECT_TRUE(UrlOpener::open("mailto:a@example.com?subject=Vantorel 3D&body=it's"));
    EXPECT_EQ(recorder.urls(), (std::vector<std::string>{"market://details?id=com.example.game",
                                                         "mailto:a@example.com?subject=Vantorel 3D&body=it's"}));
}

// xdg-open itself replaced by a script on PATH that writes down the arguments it was given.
class XdgOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path script = dir / "xdg-open";
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir / "args.tmp").string()
                              << "\"\nmv \"" << (dir / "args.tmp").string() << "\" \"" << (dir / "args").string()
                              << "\"\n";
        fs::permissions(script, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        env.set("PATH", dir.path().string() + ":" + (path ? path : "/usr/bin:/bin"));
    }

    std::string waitForArguments() {
        for (int i = 0; i < 300 && !fs::exists(dir / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "args");
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    TempFolder dir;
    ScopedEnvironment env;
};

TEST_F(XdgOpenTest, StartsXdgOpenWithTheUrlAsOneArgumentAndNoShell) {
    const std::string url = "https://example.com/a b?q=$(touch pwned);`touch pwned2`|x&y='z'";
    EXPECT_TRUE(UrlOpener::open(url));
    EXPECT_EQ(waitForArguments(), "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
    EXPECT_FALSE(fs::exists(fs::current_path() / "pwned2"));
}

TEST_F(XdgOpenTest, AMissingXdgOpenIsLogged) {
    fs::remove(dir / "xdg-open");
    env.set("PATH", dir.path().string());
    LogCapture log;
    EXPECT_FALSE(UrlOpener::open("https://example.com"));
    EXPECT_TRUE(log.contains("cannot start xdg-open"));
}

} // namespace
} // namespace engine
