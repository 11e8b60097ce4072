#include "frontend/ranking_menu.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/net/fake_http_client.hpp"
#include "frontend/menu_controls.hpp"
#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using Fault = fixtures::HighscoreTestServer::Fault;
using menutest::LoopbackPlayerScreenTest;
using menutest::PlayerScreenTest;

std::string row(const char* field, int i) { return MenuControls::row(field, i); }

class RankingLoopbackTest : public LoopbackPlayerScreenTest {
protected:
    void seed() {
        server.addPlayer({"rival-1", "Rival One", 90000, 80, "29"});
        server.addPlayer({"rival-2", "Rival Two", 50000, 40, "71"});
        server.addPlayer({kDevice, "Ace", 30000, 20, "80"});
        server.addPlayer({"rival-3", "Rival Three", 100, 2, "zz"});
        // The screen posts what the service already holds of the player (score, 20 stars,
        // nation), so the table reads the same whichever request the service answers first.
        profile().PlayerName("Ace");
        profile().Score(30000);
        profile().Nation(80);
        for (int level = 0; level < 4; ++level) {
            MapProfile& map = profile().MapProfile()[static_cast<std::size_t>(level)];
            map.MainMission(3);
            map.FirstMission(true);
            map.SecondMission(true);
        }
        ASSERT_EQ(profile().getNumberStar(), 20);
    }
};

TEST_F(RankingLoopbackTest, TheRowsFollowTheAnswer) {
    seed();
    engine::LogCapture log;
    show("RankingMenu");
    EXPECT_TRUE(driver->visible("loadingIndicator"));
    settle();
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(server.receivedCount("/zelvo3/highScores.php"), 1u);
    EXPECT_EQ(server.receivedCount("/zelvo3/high.php"), 1u);
    for (const auto& r : received) EXPECT_TRUE(r.accepted) << r.rejection;
    EXPECT_FALSE(driver->visible("loadingIndicator"));

    // My position: two above, the player grey, one below; the rest hidden.
    const char* names[] = {"Rival One", "Rival Two", "Ace", "Rival Three"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(driver->visible(row("background", i))) << i;
        EXPECT_EQ(driver->text(row("nameLabel", i)), names[i]);
        EXPECT_EQ(driver->text(row("posLabel", i)), std::to_string(i + 1));
        const auto colour = *driver->color(row("background", i));
        EXPECT_FLOAT_EQ(colour.a, i == 2 ? 1.0f : 0.0f) << i;
        EXPECT_FLOAT_EQ(colour.r, i == 2 ? 0.5f : 0.0f) << i;
    }
    EXPECT_FALSE(find("background_4")->visible());
    EXPECT_EQ(driver->text("titleLabel_0"), "Mechanic");
    EXPECT_EQ(driver->text("flagIcon_1"), "player_flag_71");
    EXPECT_EQ(driver->text("flagIcon_3"), "player_flag_84") << "a nation that does not parse";
    EXPECT_EQ(driver->text("starLabel_2"), "20");
    EXPECT_TRUE(driver->enabled("myPosition"));
    EXPECT_FALSE(driver->enabled("topAllTime"));
    EXPECT_EQ(server.receivedCount("/zelvo3/changeName.php"), 0u) << "the stored name matches";

    // The disabled tab buttons do not trap the screen.
    ASSERT_TRUE(driver->press("chooseTopAllTimeRank"));
    EXPECT_TRUE(driver->enabled("topAllTime"));
    EXPECT_FALSE(driver->enabled("myPosition"));
    frames(1);
    EXPECT_EQ(driver->text("nameLabel_0"), "Rival One");
    EXPECT_EQ(driver->text("posLabel_3"), "4");
    EXPECT_FLOAT_EQ(driver->color("background_2")->a, 0.0f);
    ASSERT_TRUE(driver->press("chooseTopWeekRank"));
    frames(1);
    EXPECT_FALSE(find("background_0")->visible()) << "the week's list is empty";
    ASSERT_TRUE(driver->press("chooseMyPositionRank"));
    frames(1);
    EXPECT_TRUE(find("background_3")->visible());
    EXPECT_EQ(log.count("WWW Error"), 0u);

    // Back in the same process with the same score: the cached answer at once, nothing sent.
    show("RankingMenu");
    settle();
    EXPECT_EQ(server.received().size(), 2u);
    EXPECT_EQ(driver->text("nameLabel_2"), "Ace");
}

// The service may take two requests in either order, so the order sent is read off the client.
TEST_F(PlayerScreenTest, TheTableIsAskedForBeforeTheScoreGoesOut) {
    engine::FakeHttpClient http;
    engine::HttpClient::install(&http);
    ServerHighscore::configure(HighscoreSettings{"http://scores.test", "KRVA", "MOTORES", false});
    profile().Score(30000);
    show("RankingMenu");
    std::vector<std::string> urls;
    for (const auto& sent : http.sent()) urls.push_back(sent.url);
    EXPECT_EQ(urls, (std::vector<std::string>{"http://scores.test/zelvo3/highScores.php",
                                              "http://scores.test/zelvo3/high.php"}));
    engine::Engine::resetForTests(); // the screen's routines end before the client goes
    engine::HttpClient::install(nullptr);
}

TEST_F(RankingLoopbackTest, AnOwnNameTheServiceDoesNotKnowIsSentOnce) {
    seed();
    // The score already went out earlier in this run, under the old name; so no post races the
    // table request and renames the player on the service first.
    ServerHighscore::lastPostScore = 30000;
    profile().PlayerName("Ace Driver");
    show("RankingMenu");
    settle();
    frames(3);
    settle();
    EXPECT_EQ(server.receivedCount("/zelvo3/changeName.php"), 1u);
    EXPECT_EQ(server.player(kDevice)->username, "Ace Driver");
}

TEST_F(RankingLoopbackTest, EachFaultOfTheServiceLeavesTheScreenUsableWithOneClearLine) {
    struct Case {
        const char* what;
        Fault fault;
        bool refused;
        bool answer; // an answer is cached afterwards
        std::size_t lines;
    };
    const Case cases[] = {
        {"refused", Fault::None, true, false, 2},     // the table request and the post each log their failure
        {"status 500", Fault::Status500, false, false, 2},
        {"malformed", Fault::MalformedJson, false, false, 1},
        {"user_score false", Fault::UserScoreFalse, false, true, 0},
    };
    // Each case has a service of its own, kept until the screens' routines have ended.
    std::vector<std::unique_ptr<fixtures::HighscoreTestServer>> services;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ServerHighscore::resetForTests();
        fixtures::HighscoreTestServer& local = *services.emplace_back(std::make_unique<fixtures::HighscoreTestServer>());
        ASSERT_TRUE(local.start());
        local.addPlayer({"rival-1", "Rival One", 90000, 80, "29"});
        local.setFault(c.fault);
        const std::string url = local.baseUrl();
        if (c.refused) local.stop();
        ServerHighscore::configure(HighscoreSettings{url, local.config().digestPrefix, local.config().digestSuffix, false});
        engine::LogCapture log;
        show("RankingMenu");
        settle();
        frames(2);
        EXPECT_EQ(ServerHighscore::topAllTime.has_value(), c.answer);
        EXPECT_EQ(driver->visible("loadingIndicator"), !c.answer);
        EXPECT_FALSE(find("background_0")->visible()) << "no own place to show";
        std::size_t warnings = 0;
        for (const std::string& line : log.lines())
            if (line.find("WWW Error") != std::string::npos || line.find("unreadable") != std::string::npos) ++warnings;
        EXPECT_EQ(warnings, c.lines);
        ASSERT_TRUE(driver->press("chooseTopAllTimeRank"));
        frames(1);
        EXPECT_EQ(find("background_0")->visible(), c.answer) << "the list tabs still show their lists";
        driver->press("back");
        frames(kFadeFrames);
        EXPECT_EQ(scene(), "MainMenu");
    }
    engine::Engine::resetForTests();
}

class RankingRowTest : public PlayerScreenTest {};

TEST_F(RankingRowTest, WhatTheServiceSendsIsGuarded) {
    const std::pair<const char*, int> titles[] = {{"0", 0}, {"20000", 1}, {"abc", 0}, {"-5", 0}, {"", 0}, {"99999999999", 9}, {" 700000", 5}};
    for (auto [score, title] : titles) EXPECT_EQ(RankingRow::titleOf(score), title) << score;
    const std::pair<const char*, int> flags[] = {{"0", 0}, {"85", 85}, {"86", 84}, {"-1", 84}, {"x", 84}, {"", 84}, {"12a", 84}};
    for (auto [nation, flag] : flags) EXPECT_EQ(RankingRow::flagOf(nation), flag) << nation;
}

TEST_F(RankingRowTest, MoreEntriesThanRowsKeepThePlayersOwnRow) {
    UserScoreCollections answer;
    answer.success = true;
    CurrentUserScore mine;
    for (int i = 0; i < 30; ++i) mine.prev_user.push_back({"id", "Above " + std::to_string(i), "1", "1", "1", std::to_string(i + 1)});
    mine.user = HighScoreUserInfo{"me", "NO NAME", "5", "1", "80", "31"};
    mine.next_user.push_back({"id", "Below", "1", "1", "1", "32"});
    answer.user_score = mine;
    ServerHighscore::topAllTime = answer;
    show("RankingMenu");
    frames(1);
    EXPECT_EQ(driver->text("nameLabel_0"), "Above 6");
    EXPECT_EQ(driver->text("nameLabel_24"), "NO NAME");
    EXPECT_FLOAT_EQ(driver->color("background_24")->a, 1.0f);
    EXPECT_FALSE(driver->visible("loadingIndicator"));
    // An answer without the player's own record shows the neighbours only.
    ServerHighscore::topAllTime->user_score->user.reset();
    frames(1);
    EXPECT_EQ(driver->text("nameLabel_24"), "Below");
}

} // namespace
} // namespace vantorel
