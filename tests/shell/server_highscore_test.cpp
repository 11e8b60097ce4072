/*
 * Tests the high-score client with a recorded HTTP double and a fixed clock, so that whole request
 * bodies, digests included, can be compared as text. Calls put requests on the double at once, a
 * test then scripts the answer by request index, and a frame lets the client handle it. The cached
 * table, the last posted score and the used-up rename are static and shared by all clients; they
 * decide whether a call sends anything. Much of the code below therefore checks requests that must
 * not happen.
 */
#include "shell/server_highscore.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "engine/core/game_object.hpp"
#include "tests/shell/shell_fixture.hpp"

namespace vantorel {
namespace {

using shelltest::ShellTest;

class ServerHighscoreTest : public ShellTest {
protected:
    // Address and digest constants are set before the component exists. The last setting, false,
    // turns debug lines off; the test for them configures the client again.
    ServerHighscoreTest() {
        ServerHighscore::configure(HighscoreSettings{"https://scores.test", "KRVA", "MOTORES", false});
        object = engine::GameObject::create("Ranking");
        client = object->addComponent<ServerHighscore>();
    }

    // Returns the field names of one request in the order sent and keeps duplicates, so a moved,
    // missing or doubled field fails the comparison.
    std::vector<std::string> names(std::size_t i) const {
        std::vector<std::string> out;
        for (const auto& f : http.sent()[i].form) out.push_back(f.name);
        return out;
    }

    // A complete answer with score and rank as text. Its own score of 500 is what later fetches
    // are weighed against.
    static constexpr const char* kTable =
        R"({"success":true,"info":"ok","top_list":[],"user_score":{"user":{"user_id":"dev-1","score":"500","rank":"9"}}})";

    engine::GameObject* object = nullptr;
    ServerHighscore* client = nullptr;
};

TEST(Md5SumTest, LowerCaseHexOfTheUtf8Bytes) {
    struct Case {
        const char* text;
        const char* digest;
    };
    // The split bytes C4 8C are one letter in UTF-8, so the digest is taken over bytes and not
    // characters. The hex escape ends before the "i", which is no hex digit.
    for (Case c : {Case{"", "d41d8cd98f00b204e9800998ecf8427e"}, Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
                   Case{"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
                   Case{"\xC4\x8Cika", "73acbbd234a66423f1511174e8ef287b"},
                   Case{"jk8ssl", "0000000018e6137ac2caab16074784a6"}}) // leading zero bytes keep their "00"
        EXPECT_EQ(ServerHighscore::Md5Sum(c.text), c.digest) << c.text;
}

TEST_F(ServerHighscoreTest, TimestampCountsTicksSinceYearOne) {
    EXPECT_EQ(ServerHighscore::timestamp(), "638456688000000000"); // 2024-03-10 12:00:00
    // A tick is 100 ns, so one second adds 10,000,000: the digits 638456688000000000 become
    // 638456688010000000.
    clock.advanceSeconds(1);
    EXPECT_EQ(ServerHighscore::timestamp(), "638456688010000000");
}

TEST_F(ServerHighscoreTest, TimestampsOnTheSystemClockKeepTheirSubSecondTicks) {
    // An empty clock removes the fixed one, so the system time is read. The 10 ms pause below is
    // worth 100,000 ticks, which whole-second stamps would mostly lose.
    engine::WallClock::inject({});
    const std::string first = ServerHighscore::timestamp();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const std::string second = ServerHighscore::timestamp();
    EXPECT_NE(first, second);
    EXPECT_LT(first, second); // same length for the next few thousand years
    // Still the whole-second count of the local date and time.
    const long long wholeSeconds = std::stoll(second) / 10000000LL - 62135596800LL;
    // The division drops the part below a second and the subtraction moves the start from year 1
    // to 1970; the fixed time above would give 63845668800 - 62135596800 = 1710072000. One second
    // of difference is allowed because the two clock readings can fall on either side of a full
    // second.
    EXPECT_LE(std::llabs(engine::WallClock::now().localSeconds() - wholeSeconds), 1);
}

TEST_F(ServerHighscoreTest, PostScoreSendsTheFormInOrder) {
    client->postScore(12000, 45, "dev-1", "Ana Lee", "18");
    ASSERT_EQ(http.sent().size(), 1u);
    const auto& sent = http.last();
    EXPECT_EQ(sent.method, engine::HttpMethod::Post);
    EXPECT_EQ(sent.url, "https://scores.test/zelvo3/high.php");
    EXPECT_EQ(names(0), (std::vector<std::string>{"TIMESTAMP", "HASH", "score", "level", "user_id", "user_name",
                                                  "game_id", "nation", "is_king_of_day"}));
    // The space in the name goes out as %20, not as a plus sign. The literal digest holds while
    // the clock and the digest constants stay as the fixture sets them.
    EXPECT_EQ(sent.body, "TIMESTAMP=638456688000000000&HASH=dc7f26a37ff70eccee8af668590c6808&score=12000&level=45"
                         "&user_id=dev-1&user_name=Ana%20Lee&game_id=3&nation=18&is_king_of_day=0");
}

TEST_F(ServerHighscoreTest, PostScoreGoesOutOncePerScore) {
    // The last posted score starts at -1, so 0 counts as a new score here and as a repeated one in
    // the next call.
    client->postScore(0, 0, "dev-1", "A", "1"); // the first post of a process goes out, even with 0
    client->postScore(0, 9, "dev-1", "B", "2"); // same score: nothing, whatever else changed
    EXPECT_EQ(http.sent().size(), 1u);
    client->postScore(10, 9, "dev-1", "B", "2");
    EXPECT_EQ(http.sent().size(), 2u);
    EXPECT_EQ(ServerHighscore::lastPostScore, 10);
    // Set when the request starts: a failed post of the same score is not repeated.
    http.fail(1, "Could not resolve host");
    // The failure is handled in this frame. The remembered score stays at 10 afterwards, so the
    // third post with 10 is dropped.
    frames(1);
    client->postScore(10, 9, "dev-1", "B", "2");
    EXPECT_EQ(http.sent().size(), 2u);
}

TEST_F(ServerHighscoreTest, ChangeNameGoesOutOncePerProcess) {
    client->changeName("dev-1", "New Name");
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.last().url, "https://scores.test/zelvo3/changeName.php");
    EXPECT_EQ(names(0), (std::vector<std::string>{"TIMESTAMP", "HASH", "user_id", "user_name", "game_id"}));
    EXPECT_EQ(http.field(0, "HASH"), "a763f03cc931f7257233c4f22b8f158f"); // the name is not covered
    EXPECT_EQ(http.field(0, "user_name"), "New Name");

    // A second component shares the guard with the first, since it belongs to the class. Its call
    // sends nothing, even with another name.
    auto* other = engine::GameObject::create("Card")->addComponent<ServerHighscore>();
    other->changeName("dev-1", "Another");
    EXPECT_EQ(http.sent().size(), 1u);
}

TEST_F(ServerHighscoreTest, GetScoreAllTimeAsksForTheTable) {
    engine::LogCapture log;
    client->getScoreAllTime("dev-1", 25);
    ASSERT_EQ(http.sent().size(), 1u);
    EXPECT_EQ(http.last().url, "https://scores.test/zelvo3/highScores.php");
    EXPECT_EQ(http.last().body, "TIMESTAMP=638456688000000000&report_type=ALL_TIME&user_id=dev-1&game_id=3"
                                "&number_highscore=25");
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"getScoreOnline dev-1 3 ALL_TIME 25"}));

    http.reply(0, kTable);
    // The scripted answer is not in the table until a frame has run the waiting routine.
    frames(1);
    ASSERT_TRUE(ServerHighscore::topAllTime);
    EXPECT_EQ(ServerHighscore::topAllTime->user_score->user->rank, "9");
}

TEST_F(ServerHighscoreTest, CachedOwnScoreDecidesWhetherToFetchAgain) {
    struct Case {
        const char* cached; // the own entry of the cached answer, as JSON
        int playerScore;
        bool sends;
    };
    // A fetch goes out when the player's score is above the cached own score, so 500 against 499
    // sends and 500 against 500 does not. Text and number forms count alike. An own score that is
    // missing or unreadable also sends: "5x" against 0 would stay quiet if it were read as 0.
    for (Case c : {Case{R"({"user":{"score":"500"}})", 500, false}, Case{R"({"user":{"score":"501"}})", 500, false},
                   Case{R"({"user":{"score":"499"}})", 500, true}, Case{"false", 0, true}, Case{"true", 0, true},
                   Case{R"({"user":{"score":"5x"}})", 0, true}, Case{R"({"user":{}})", 0, true},
                   Case{R"({"user":{"score":500}})", 500, false}, Case{R"({"user":{"score":499}})", 500, true},
                   Case{"[]", 0, true}}) {
        ServerHighscore::topAllTime = UserScoreCollections::parse(std::string(R"({"user_score":)") + c.cached + "}");
        ASSERT_TRUE(ServerHighscore::topAllTime) << c.cached;
        profile().Score(c.playerScore);
        // Requests pile up over the cases, so the difference is what counts. None is answered,
        // which keeps the cached table of each case in place.
        const std::size_t before = http.sent().size();
        client->getScoreAllTime("dev-1", 25);
        EXPECT_EQ(http.sent().size() - before, c.sends ? 1u : 0u) << c.cached << " vs " << c.playerScore;
    }
}

TEST_F(ServerHighscoreTest, FailureIsOneErrorLineAndNothingElse) {
    ServerHighscore::topAllTime = UserScoreCollections::parse(kTable);
    // 900 is above the cached 500, so the fetch really goes out. It becomes request 0 and the post
    // request 1.
    profile().Score(900);
    client->getScoreAllTime("dev-1", 25);
    client->postScore(900, 3, "dev-1", "Me", "4");
    engine::LogCapture log;
    http.fail(0, "Operation timed out after 10000 milliseconds");
    // An error status is enough to fail the request; its body "oops" is neither parsed nor logged.
    http.reply(1, "oops", 500);
    frames(1);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"WWW Error: Operation timed out after 10000 milliseconds",
                                                     "WWW Error: HTTP status 500"}));
    EXPECT_EQ(ServerHighscore::topAllTime->user_score->user->score, "500"); // the cache is kept
    EXPECT_EQ(http.sent().size(), 2u);                                       // nothing retried
}

TEST_F(ServerHighscoreTest, AnswersAreCachedAsTheyCome) {
    client->getScoreAllTime("dev-1", 25);
    http.reply(0, R"({"success":false,"info":"maintenance","user_score":false})");
    frames(1);
    // An answer that says success false is still stored. Its user_score false leaves no own entry,
    // so the next fetch is not held back.
    ASSERT_TRUE(ServerHighscore::topAllTime);
    EXPECT_FALSE(ServerHighscore::topAllTime->success);
    EXPECT_FALSE(ServerHighscore::topAllTime->user_score);

    // An answer that does not parse keeps the last table and says so in one line.
    client->getScoreAllTime("dev-1", 25);
    engine::LogCapture log;
    // The JSON breaks off in the middle of a value. The transport succeeded, so the failure shows
    // up in parsing and not as a "WWW Error".
    http.reply(1, R"({"success":true,"top_list":[{"username":)");
    frames(1);
    EXPECT_EQ(ServerHighscore::topAllTime->info, "maintenance");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("unreadable"), std::string::npos);
}

TEST_F(ServerHighscoreTest, AnswersWithNumbersOrAnEmptyOwnEntryAreCached) {
    client->getScoreAllTime("dev-1", 25);
    http.reply(0, R"({"success":true,"top_list":[{"username":"Ana","score":900,"level":40,"nation":18}],)"
                  R"("user_score":{"user":{"user_id":"dev-1","score":700,"rank":2}}})");
    frames(1);
    ASSERT_TRUE(ServerHighscore::topAllTime && ServerHighscore::topAllTime->user_score);
    // Numbers in the answer are turned into text, so the rest of the code meets one form whichever
    // the service sends.
    EXPECT_EQ(ServerHighscore::topAllTime->top_list.at(0).score, "900");
    EXPECT_EQ(ServerHighscore::topAllTime->user_score->user->rank, "2");
    EXPECT_EQ(ServerHighscore::topAllTime->user_score->user->score, "700");

    // 800 is above the cached 700; without that the second fetch would not be sent and there would
    // be no request 1 to answer.
    profile().Score(800);
    client->getScoreAllTime("dev-1", 25);
    http.reply(1, R"({"success":true,"info":"new player","user_score":[]})");
    frames(1);
    EXPECT_EQ(ServerHighscore::topAllTime->info, "new player");
    // An empty list stands for no own entry and does not make the rest of the answer unreadable.
    EXPECT_FALSE(ServerHighscore::topAllTime->user_score);
}

TEST_F(ServerHighscoreTest, SaveDataKeepsOnlyTheAllTimeTable) {
    using Type = ServerHighscore::SCORE_TYPE;
    // The same valid table is given for each type, so the type alone decides that day, week and
    // month are dropped.
    for (Type type : {Type::DAY, Type::WEEK, Type::MONTH}) client->saveData(type, kTable);
    EXPECT_FALSE(ServerHighscore::topAllTime);
    client->saveData(Type::ALL_TIME, kTable);
    EXPECT_TRUE(ServerHighscore::topAllTime);
}

TEST_F(ServerHighscoreTest, AnswerOfADestroyedOwnerIsDropped) {
    client->getScoreAllTime("dev-1", 25);
    engine::GameObject::destroy(object);
    // The owner's routine ends with the object in this frame, and the request it was waiting for
    // is given up with it.
    frames(1);
    EXPECT_TRUE(http.last().abandoned); // the scene went; so did the request
    engine::LogCapture log;
    frames(2);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_FALSE(ServerHighscore::topAllTime);
}

TEST_F(ServerHighscoreTest, EmptyBaseUrlSendsNothing) {
    // Debug is on here. The three calls still leave exactly one line each, saying that the setting
    // is missing.
    ServerHighscore::configure(HighscoreSettings{"", "KRVA", "MOTORES", true});
    engine::LogCapture log;
    client->postScore(1, 1, "dev-1", "A", "1");
    client->changeName("dev-1", "B");
    client->getScoreAllTime("dev-1", 25);
    EXPECT_TRUE(http.sent().empty());
    EXPECT_EQ(log.lines().size(), 3u);
    for (const auto& line : log.lines()) EXPECT_NE(line.find("not set"), std::string::npos) << line;
}

TEST_F(ServerHighscoreTest, DebugLinesOnlyWithTheDebugSettingAndNeverTheSecrets) {
    for (bool debug : {false, true}) {
        // Without the reset, the second round would find score 7 already posted and the rename
        // already used, and would log nothing.
        ServerHighscore::resetForTests();
        ServerHighscore::configure(HighscoreSettings{"https://scores.test", "KRVA", "MOTORES", debug});
        engine::LogCapture log;
        client->postScore(7, 1, "dev-1", "Ana", "1");
        client->changeName("dev-1", "Ana");
        http.replyAll(R"({"success":true,"info":"other-player-id"})");
        frames(1);
        EXPECT_EQ(log.contains("postScoreOnline Ana"), debug);
        EXPECT_EQ(log.count("WWW OK: {\"success\":true,\"info\":\"other-player-id\"}"), debug ? 2u : 0u);
        // With debug on, the post writes its own line and each of the two answers adds a "WWW OK"
        // line, which makes three. With debug off there is none.
        EXPECT_EQ(log.lines().size(), debug ? 3u : 0u);
        // The digest prefix and suffix must not reach the log in either mode, since they are what
        // the service checks requests by.
        EXPECT_FALSE(log.contains("KRVA"));
        EXPECT_FALSE(log.contains("MOTORES"));
    }
}

TEST_F(ServerHighscoreTest, UnusedTablesDoNothing) {
    client->postScoreKingOfDay(5, 1, "dev-1", "A", "1");
    client->getScoreWeek("dev-1", 25);
    client->getScoreMonth("dev-1", 25);
    client->getScoreKingOfDay("dev-1", 25);
    EXPECT_TRUE(http.sent().empty());
    // The score passed above leaves the guard at -1, so a later ordinary post of 5 would still go
    // out.
    EXPECT_EQ(ServerHighscore::lastPostScore, -1);
}

} // namespace
} // namespace vantorel
