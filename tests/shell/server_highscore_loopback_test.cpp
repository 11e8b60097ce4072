// The high-score client against the loopback service: real HTTP, digests checked by the server.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/game_object.hpp"
#include "engine/net/curl_http_client.hpp"
#include "shell/server_highscore.hpp"
#include "tests/fixtures/highscore_test_server.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

using namespace std::chrono_literals;
using Fault = fixtures::HighscoreTestServer::Fault;

// Joins the real curl client to a high-score server in the same process. Both are members, so
// everything that uses them has to end in the destructor body, before members are destroyed.
class HighscoreLoopbackTest : public shelltest::ShellTest {
protected:
    HighscoreLoopbackTest() {
        network.setTimeout(1s); // under the slow answer's 1.5 s, well over a loaded machine's answer
        engine::HttpClient::install(&network);
    }
    ~HighscoreLoopbackTest() override {
        engine::Engine::resetForTests(); // routines end before the client goes
        engine::HttpClient::install(nullptr);
    }

    void SetUp() override {
        // Starting the server belongs here and not in the constructor, because a fatal gtest
        // assertion cannot be used in a constructor.
        ASSERT_TRUE(server.start());
        use(server.baseUrl(), server.config().digestPrefix, server.config().digestSuffix);
    }

    // Sets new service settings and adds a fresh client on its own object. An earlier object stays
    // in the scene, but object and client then point to the new one. The final false keeps debug
    // lines out of the log, which the exact log checks rely on.
    void use(const std::string& url, const std::string& prefix, const std::string& suffix) {
        ServerHighscore::configure(HighscoreSettings{url, prefix, suffix, false});
        object = engine::GameObject::create("Ranking");
        client = object->addComponent<ServerHighscore>();
    }

    // Runs frames until every request has been answered (or the deadline).
    void settle(std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // One frame runs before the first look at the pending count, so work that starts or ends
        // in a frame gets its turn even if nothing is pending yet.
        do {
            frames(1);
            std::this_thread::sleep_for(2ms);
        } while (network.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline);
        // The count can reach zero before the waiting routine has handled its answer; this extra
        // frame gives it the chance.
        frames(1);
    }

    engine::CurlHttpClient network;
    fixtures::HighscoreTestServer server;
    engine::GameObject* object = nullptr;
    ServerHighscore* client = nullptr;
};

TEST_F(HighscoreLoopbackTest, PostRenameAndFetchForReal) {
    server.addPlayer({"rival-1", "Rival One", 9000, 80, "29"});
    server.addPlayer({"rival-2", "Rival Two", 100, 2, "71"});
    engine::LogCapture log;

    // With 4200 the player lands between 9000 and 100, which gives rank 2 with one neighbour on
    // each side in the fetched table.
    client->postScore(4200, 37, "dev-1", "NO NAME", "80");
    settle();
    // The name carries a two-byte letter and an ampersand. Unescaped, the ampersand would end the
    // form field early and the server would store a shorter name.
    client->changeName("dev-1", "Žarko & Co");
    settle();
    // The profile gets the posted score, so that the later fetch compares 4200 with the cached
    // 4200 and stays off the network.
    profile().Score(4200);
    client->getScoreAllTime("dev-1", 25);
    settle();

    for (const auto& r : server.received()) EXPECT_TRUE(r.accepted) << r.path << ": " << r.rejection;
    EXPECT_EQ(server.receivedCount("/zelvo3/high.php"), 1u);
    EXPECT_EQ(server.receivedCount("/zelvo3/changeName.php"), 1u);
    EXPECT_EQ(server.receivedCount("/zelvo3/highScores.php"), 1u);
    const auto me = server.player("dev-1");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->username, "Žarko & Co");
    EXPECT_EQ(me->score, 4200);
    EXPECT_EQ(me->level, 37);

    ASSERT_TRUE(ServerHighscore::topAllTime);
    const UserScoreCollections& table = *ServerHighscore::topAllTime;
    EXPECT_TRUE(table.success);
    ASSERT_EQ(table.top_list.size(), 3u);
    EXPECT_EQ(table.top_list[1].toString(), "Žarko & Co(Score:4200,Level:37,Nation:80)");
    ASSERT_TRUE(table.user_score && table.user_score->user);
    EXPECT_EQ(table.user_score->user->rank, "2");
    ASSERT_EQ(table.user_score->prev_user.size(), 1u);
    EXPECT_EQ(table.user_score->prev_user[0].user_id, "rival-1");
    ASSERT_EQ(table.user_score->next_user.size(), 1u);
    EXPECT_EQ(table.user_score->next_user[0].user_id, "rival-2");
    EXPECT_EQ(log.count("WWW Error: "), 0u);

    // The cached own score now covers the player's: no second fetch.
    client->getScoreAllTime("dev-1", 25);
    // Settling first gives a wrongly started request time to arrive, so the unchanged count means
    // something.
    settle();
    EXPECT_EQ(server.receivedCount("/zelvo3/highScores.php"), 1u);
}

TEST_F(HighscoreLoopbackTest, WrongDigestConstantsAreRefusedByTheService) {
    // The server keeps its own constants, so a digest built from these does not match. It answers
    // 403, and the player is not created.
    use(server.baseUrl(), "XXXX", "YYYYYYY");
    engine::LogCapture log;
    client->postScore(10, 1, "dev-1", "A", "1");
    settle();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"WWW Error: HTTP status 403"}));
    EXPECT_FALSE(server.player("dev-1"));
}

TEST_F(HighscoreLoopbackTest, EveryTransportFailureIsOneErrorLineAndNothingElse) {
    struct Case {
        const char* name;
        Fault fault;
        bool refused;
    };
    // Refused points the client at a port where no server answers, slow exceeds the 1 s time-out
    // with its 1.5 s, and 500 is a complete answer with an error status.
    for (Case c : {Case{"refused", Fault::None, true}, Case{"slow", Fault::Slow, false},
                   Case{"500", Fault::Status500, false}}) {
        SCOPED_TRACE(c.name);
        // Posting is held back for an unchanged score and renaming after its first use. Without
        // this reset the second round would send neither, and the count of log lines would fall
        // short.
        ServerHighscore::resetForTests();
        server.setFault(c.fault);
        if (c.refused)
            use("http://127.0.0.1:" + std::to_string(fixtures::LoopbackServer::refusedPort()), "KRVA", "MOTORES");
        else
            use(server.baseUrl(), "KRVA", "MOTORES");
        const auto kept = UserScoreCollections::parse(R"({"success":true,"info":"kept"})");
        ServerHighscore::topAllTime = kept;

        client->postScore(1, 1, "dev-1", "A", "1");
        client->changeName("dev-1", "B");
        engine::LogCapture log;
        // The table is cleared so that nothing cached can hold back the fetch, then put back
        // before any frame handles an answer. A failure that wiped the table would therefore show.
        ServerHighscore::topAllTime.reset();
        client->getScoreAllTime("dev-1", 25);
        ServerHighscore::topAllTime = kept;
        settle();
        // One line comes from starting the fetch; the other three are one error each for the post,
        // the rename and the fetch.
        ASSERT_EQ(log.lines().size(), 4u);
        EXPECT_EQ(log.lines()[0], "getScoreOnline dev-1 3 ALL_TIME 25");
        for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(log.lines()[i].rfind("WWW Error: ", 0), 0u) << log.lines()[i];
        ASSERT_TRUE(ServerHighscore::topAllTime);
        EXPECT_EQ(ServerHighscore::topAllTime->info, "kept");
        EXPECT_EQ(network.pendingCount(), 0u);
    }
}

TEST_F(HighscoreLoopbackTest, OddAnswersOfTheService) {
    server.addPlayer({"dev-1", "Me", 10, 1, "4"});
    struct Case {
        Fault fault;
        std::function<void()> check;
    };
    const Case cases[] = {
        {Fault::MalformedJson, [] { EXPECT_EQ(ServerHighscore::topAllTime->info, "before"); }},
        {Fault::UserScoreFalse, [] { EXPECT_FALSE(ServerHighscore::topAllTime->user_score); }},
        {Fault::UserScoreTrue,
         [] {
             const auto& own = ServerHighscore::topAllTime->user_score;
             // A fatal assertion leaves just this lambda, which is enough to keep the checks below
             // from reading an absent entry.
             ASSERT_TRUE(own);
             EXPECT_FALSE(own->user);
             EXPECT_TRUE(own->prev_user.empty() && own->next_user.empty());
         }},
    };
    for (const Case& c : cases) {
        server.setFault(c.fault);
        // The seeded table has no own score, so the fetch goes out in each round. Its "before"
        // also shows whether a malformed answer replaced it.
        ServerHighscore::topAllTime = UserScoreCollections::parse(R"({"info":"before"})");
        engine::LogCapture log;
        client->getScoreAllTime("dev-1", 25);
        settle();
        ASSERT_TRUE(ServerHighscore::topAllTime);
        c.check();
        // The transport worked in all three cases, so odd content must not be reported as a
        // network error.
        EXPECT_EQ(log.count("WWW Error: "), 0u);
    }
}

TEST_F(HighscoreLoopbackTest, AnswerAfterTheSceneWentIsDropped) {
    server.setFault(Fault::Slow); // answers after 1.5 s; the time-out is longer here
    // With 5 s the time-out cannot be what ends the request; only the destroyed owner can.
    network.setTimeout(5s);
    client->getScoreAllTime("dev-1", 25);
    frames(1);
    engine::GameObject::destroy(object);
    frames(1);
    // Destroying the owner takes the request off the client at once, well before the slow answer
    // is due.
    EXPECT_EQ(network.pendingCount(), 0u);
    // Capturing starts here because the fetch writes a log line of its own when it begins.
    engine::LogCapture log;
    frames(3);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(ServerHighscore::topAllTime);
}

} // namespace
} // namespace vantorel
