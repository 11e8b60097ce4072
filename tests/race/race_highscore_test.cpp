// The finish posts the player's score to the high-score service: real HTTP on the loopback
// service, which checks the fields, their order and the digest.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "data/map_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/log.hpp"
#include "engine/net/curl_http_client.hpp"
#include "engine/platform/device_id.hpp"
#include "race/car/car_data.hpp"
#include "race/game.hpp"
#include "race_fixture.hpp"
#include "shell/server_highscore.hpp"
#include "tests/fixtures/highscore_test_server.hpp"

using namespace vantorel;
using namespace std::chrono_literals;

namespace {

// Runs a scripted race against a real HTTP client and a local server. The client is installed by
// address, so its lifetime decides the order of the teardown.
class RaceHighscoreTest : public vantorel::fixtures::RaceTest {
protected:
    RaceHighscoreTest() {
        network.setTimeout(5s);
        engine::HttpClient::install(&network);
        // A fixed id, because the server's player record is looked up by it.
        engine::DeviceId::inject(std::string("0123456789abcdef0123456789abcdef"));
        ServerHighscore::resetForTests();
        GameData::level = 0;
        GameData::selectedMap = GameData::USA;
        GameData::selectedMode = GameData::CLASSIC;
    }
    ~RaceHighscoreTest() override {
        // The base destructor resets the engine too, but only after the members of this class are
        // destroyed. Routines that still use the client must therefore end here.
        engine::Engine::resetForTests(); // routines end before the client goes
        engine::HttpClient::install(nullptr);
        engine::DeviceId::inject(std::nullopt);
        ServerHighscore::resetForTests();
    }

    // Fills the profile, runs to the released grid and finishes at the given place without
    // driving. Then it keeps frames going until no request is pending.
    void finishInPlace(int rank) {
        ProfileManager::init();
        ProfileManager::userProfile->Score(4200);
        ProfileManager::userProfile->PlayerName("Tester");
        // Three stars on a level other than the raced level 0, so they add to this race's stars
        // instead of being replaced.
        ProfileManager::userProfile->mapProfile[5].MainMission(3);
        startRace();
        game->stateTime = 100.0f;
        GameData::rank = rank;
        game->preGameOver();
        const auto deadline = std::chrono::steady_clock::now() + 10s; // beyond the client's time-out
        while (network.pendingCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            frames(1);
            // Gives the real transfer time to progress between frames, which would otherwise spin
            // without waiting.
            std::this_thread::sleep_for(2ms);
        }
        // One more frame after the last request has left the pending list, for work that still
        // follows the reply.
        frames(1);
    }

    engine::CurlHttpClient network;
    ::fixtures::HighscoreTestServer server;
};

TEST_F(RaceHighscoreTest, TheFinishPostsOneScoreFromBeforeTheRaceWithTheStarsAfterIt) {
    ASSERT_TRUE(server.start());
    // Configured after the start, so the base address is that of the running server.
    ServerHighscore::configure(HighscoreSettings{server.baseUrl(), server.config().digestPrefix,
                                                 server.config().digestSuffix, false});
    finishInPlace(1);

    const auto received = server.received();
    // Fatal, because the checks below read the first entry.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].path, "/zelvo3/high.php");
    EXPECT_TRUE(received[0].accepted) << received[0].rejection; // field order and digest
    const auto me = server.player("0123456789abcdef0123456789abcdef");
    ASSERT_TRUE(me);
    EXPECT_EQ(me->score, 4200) << "the total from before this race";
    EXPECT_EQ(me->level, 6) << "3 stars from before and this race's 3";
    EXPECT_EQ(me->username, "Tester");
    EXPECT_EQ(me->nation, std::to_string(ProfileManager::userProfile->Nation()));
    EXPECT_GT(ProfileManager::userProfile->Score(), 4200) << "the race's score is added after the post";
}

TEST_F(RaceHighscoreTest, WithoutAnAddressNothingIsSentAndOneLineSaysSo) {
    ServerHighscore::configure(HighscoreSettings{});
    // Captures before the finish, and a count of 1 also shows that the line is not repeated in the
    // frames that follow.
    engine::LogCapture log;
    finishInPlace(2);
    EXPECT_EQ(log.count("High-score service address not set; score not sent"), 1u);
    EXPECT_EQ(network.pendingCount(), 0u);
}

} // namespace
