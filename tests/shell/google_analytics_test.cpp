/*
 * Checks the analytics ping in two settings: with the fixture's HTTP double, which records each
 * request and lets a test script the answer, and with the real curl client talking to a loopback
 * collector. Configure comes before every send, because endpoint and property decide the URL or
 * whether anything goes out. Answers are worked off by frames, so a test that waits for one has to
 * keep running them.
 */
#include "shell/google_analytics.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "engine/net/curl_http_client.hpp"
#include "tests/fixtures/loopback_server.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

class GoogleAnalyticsTest : public shelltest::ShellTest {
protected:
    // The third value holds a space and a slash so that escaping shows: it comes out as
    // cid=dev%201%2Fab. The last two form sr=1280x720.
    static AnalyticsSettings settings(std::string endpoint = "https://collect.test", std::string property = "UA-123-4") {
        return AnalyticsSettings{std::move(endpoint), std::move(property), "dev 1/ab", 1280, 720};
    }
};

TEST_F(GoogleAnalyticsTest, ScreenViewUrlForATitle) {
    // A property with a character escaping would change shows that tid goes out as it is.
    GoogleAnalytics::configure(settings("https://collect.test", "UA-123/4"));
    EXPECT_EQ(GoogleAnalytics::screenViewUrl("MainMenu,Level:12"),
              "https://collect.test/collect?v=1&ul=en-us&t=appview&sr=1280x720&an=Vantorel%203D&a=448166238"
              "&tid=UA-123/4&aid=com.pelmora.vantorel&cid=dev%201%2Fab&_u=.sB&av=1.0&_v=ma1b3"
              "&cd=MainMenu%2CLevel%3A12&qt=2500&z=185");
}

TEST_F(GoogleAnalyticsTest, LogScreenSendsOneGetAndNeverWaits) {
    GoogleAnalytics::configure(settings("https://collect.test", ""));
    GoogleAnalytics::LogScreen("Bet Value: 500");
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.last().method, engine::HttpMethod::Get);
    EXPECT_NE(http.last().url.find("&tid=&aid="), std::string::npos); // empty property: still sent
    EXPECT_NE(http.last().url.find("&cd=Bet%20Value%3A%20500&"), std::string::npos);
    EXPECT_FALSE(http.last().abandoned); // nobody holds it, yet it runs to its end
    engine::LogCapture log;
    // The reply follows the start of the log capture, so a line caused by the status 500 would be
    // seen.
    http.reply(0, "", 500);
    frames(1);
    EXPECT_TRUE(log.lines().empty()); // the answer is never looked at
}

TEST_F(GoogleAnalyticsTest, EmptyEndpointSendsNothing) {
    GoogleAnalytics::configure(settings(""));
    engine::LogCapture log;
    GoogleAnalytics::LogScreen("MainMenu,Level:1");
    EXPECT_TRUE(http.sent().empty());
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(GoogleAnalyticsTest, PingReachesALoopbackCollector) {
    // The request handler fills the strings while the test body owns them, hence the mutex. All
    // three are declared before the server and so outlive it.
    std::mutex mutex;
    std::string query, title;
    fixtures::LoopbackServer collector;
    collector.routes().Get("/collect", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        // The query is kept in its escaped form; get_param_value returns the title decoded, so the
        // two checks cover both sides of the escaping.
        query = req.target.substr(req.target.find('?') + 1);
        title = req.get_param_value("cd");
        res.set_content("GIF89a", "image/gif");
    });
    ASSERT_TRUE(collector.start());
    engine::CurlHttpClient network;
    engine::HttpClient::install(&network);
    GoogleAnalytics::configure(settings(collector.url()));

    GoogleAnalytics::LogScreen("Map_1_Egypt,Car:3");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15); // beyond the client's time-out
    // Frames have to keep running while the request is pending. The deadline turns an answer that
    // never comes into a failed check instead of a hang.
    while (network.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
        frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The client is a local of this test, so it is uninstalled before it goes out of scope.
    engine::HttpClient::install(nullptr);
    std::lock_guard lock(mutex);
    EXPECT_EQ(title, "Map_1_Egypt,Car:3");
    // With position 0, rfind can match only at the start, which makes this a prefix test.
    EXPECT_EQ(query.rfind("v=1&ul=en-us&t=appview&sr=1280x720&an=Vantorel%203D&", 0), 0u) << query;
}

} // namespace
} // namespace vantorel
