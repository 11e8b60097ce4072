// `vantorel race` for career, event, boosted and powered-up races: what the finish leaves in the
// store, the power-ups fired one at a time, and the police chase by mode.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace {

// The outcome of one run. j stays null unless the exit status is 0, so tests assert the status
// before they read a field.
struct RaceRun {
    int status = -1;
    nlohmann::json j;
    std::string err;
};

// All runs within one test share one data folder, so a second race starts from the money, stars
// and counters the first one left. Each test gets a new folder.
class RaceCareerCommandTest : public ::testing::Test {
protected:
    // Runs `vantorel race ARGS --json` on this test's profile.
    RaceRun race(const std::string& args) {
        // The two streams go to separate files so that log lines cannot get into the JSON. Both
        // files are overwritten by the next run.
        const auto out = folder / "out.txt", err = folder / "err.txt";
        const std::string command = std::string(VANTOREL_BINARY) + " race " + args + " --json --data-dir '" +
                                    (folder / "data").string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        const int raw = std::system(command.c_str());
        RaceRun r;
        // system() returns a packed wait status; the exit code has to be taken out of it. -1
        // stands for a command that did not exit normally.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.err = engine::testing::readFile(err);
        const std::string text = engine::testing::readFile(out);
        if (r.status == 0) r.j = nlohmann::json::parse(text);
        return r;
    }

    std::string stored(const std::string& key) {
        // Opened anew for each key and closed on return, so it reads what the last race wrote and
        // is not open while the next one runs.
        engine::SqlitePreferenceStore store(folder / "data" / "prefs.sqlite");
        return store.getString(key);
    }

    engine::testing::TempFolder folder;
};

// USA CLASSIC, career level 0 (season 1): the table reward by place, first and pre-completed.
int levelZeroReward(int rank, bool pre) {
    // A level that already has stars pays 40 percent: 1620 becomes 648 for first place. From
    // fourth place down the table gives 0, and only the coins are paid.
    const int first[] = {1620, 1020, 480};
    const int later[] = {648, 408, 192};
    return rank >= 1 && rank <= 3 ? (pre ? later : first)[rank - 1] : 0;
}

// Compared as text with the stored value, so the order of the keys and the lack of spaces matter:
// three stars with only the first mission done give {"m":3,"f":1,"s":0}.
std::string mapStatus(int stars, bool first, bool second) {
    return "{\"m\":" + std::to_string(stars) + ",\"f\":" + (first ? "1" : "0") + ",\"s\":" + (second ? "1" : "0") + "}";
}

TEST_F(RaceCareerCommandTest, ACareerRaceStoresWhatItsFinishWroteAndTheSecondPaysLess) {
    // The level names its map and mode.
    const RaceRun a = race("--level 0 --seed 2");
    ASSERT_EQ(a.status, 0) << a.err;
    EXPECT_EQ(a.j["level"], 0);
    EXPECT_EQ(a.j["map"], "USA");
    EXPECT_EQ(a.j["mode"], "CLASSIC");
    const int rank = a.j["rank"], coins = a.j["coins"], reward = a.j["reward"], score = a.j["score"];
    EXPECT_EQ(reward, coins + levelZeroReward(rank, false));
    // Holds because a new profile starts with no money; the total after the second race is checked
    // as the sum of both rewards.
    EXPECT_EQ(stored("money"), std::to_string(reward));
    EXPECT_EQ(stored("score"), std::to_string(score));
    // First place gives 3 stars, second 2, third 1, and any later place 0.
    const int stars = rank <= 3 ? 4 - rank : 0;
    const bool f = a.j["firstMission"], s = a.j["secondMission"];
    EXPECT_EQ(stored("mapStatus_0"), mapStatus(stars, f, s));
    EXPECT_EQ(stored("selectedLevel"), rank <= 3 ? "1" : "0") << "moved on from the podium only";
    EXPECT_EQ(stored("numberPlayClassic"), "1");
    EXPECT_EQ(stored("numberPlayCareer"), "1");
    EXPECT_EQ(stored("boughtPowerUp"), "0");
    EXPECT_FALSE(stored("dailyQuest").empty());

    const RaceRun b = race("--map USA --mode CLASSIC --level 0 --seed 8");
    ASSERT_EQ(b.status, 0) << b.err;
    const int rank2 = b.j["rank"];
    // The lower table applies only if the first race earned a star. After a first place, a second
    // place here pays its coins plus 408; after a fourth place it would pay its coins plus 1020.
    EXPECT_EQ(b.j["reward"].get<int>(), b.j["coins"].get<int>() + levelZeroReward(rank2, stars > 0));
    EXPECT_EQ(stored("money"), std::to_string(reward + b.j["reward"].get<int>()));
    const int stars2 = std::max(stars, rank2 <= 3 ? 4 - rank2 : 0);
    EXPECT_EQ(stored("mapStatus_0"), mapStatus(stars2, f || b.j["firstMission"].get<bool>(),
                                               s || b.j["secondMission"].get<bool>()))
        << "the better stars and every mission done are kept";
    EXPECT_EQ(stored("numberPlayCareer"), "2");
}

TEST_F(RaceCareerCommandTest, AnEventRaceRunsOnTheEventsMapAndRecordsItsPlace) {
    const RaceRun r = race("--event 3 --seed 2");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.j["map"], "CHINA");
    EXPECT_EQ(r.j["event"], 3);
    EXPECT_EQ(r.j["level"], -1);
    const auto events = nlohmann::json::parse(stored("eventData"));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["id"], 3);
    EXPECT_EQ(events[0]["finish"], r.j["rank"]);
}

TEST_F(RaceCareerCommandTest, PowerUpsFireOneAtATimeForTheirDurationsAndBoostersApply) {
    const RaceRun r = race("--map USA --mode TIME_TRIAL --seed 3 --laps 2 --boost DOUBLE_REWARD,DOUBLE_SCORE "
                           "--power-up ACCELERATION:2@1 --power-up NITRO_TANK:4@5 --power-up HANDLING:0@40");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto& p = r.j["powerUps"];
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0]["kind"], "ACCELERATION");
    // The nulls are ruled out first because converting a JSON null to a number throws.
    ASSERT_FALSE(p[0]["start"].is_null());
    ASSERT_FALSE(p[0]["end"].is_null());
    const double start0 = p[0]["start"], end0 = p[0]["end"];
    EXPECT_GE(start0, 1.0);
    EXPECT_NEAR(end0 - start0, 20.0, 0.15);
    // The tank waits: a second power-up cannot fire while the first runs.
    ASSERT_FALSE(p[1]["start"].is_null());
    // Asked for at 5 s, but the first power-up starts at 1 s or later and runs for 20 s, so the
    // tank cannot start before about 21 s.
    EXPECT_GE(p[1]["start"].get<double>(), end0);
    EXPECT_NEAR(p[1]["end"].get<double>() - p[1]["start"].get<double>(), 0.0, 0.1) << "one frame";
    ASSERT_FALSE(p[2]["start"].is_null());
    EXPECT_GE(p[2]["start"].get<double>(), 40.0);
    // The end is null when the race finishes while the power-up is still running, so the length is
    // checked only when there is one.
    if (!p[2]["end"].is_null()) {
        EXPECT_NEAR(p[2]["end"].get<double>() - p[2]["start"].get<double>(), 10.0, 0.15);
    }
    EXPECT_EQ(stored("powerUp"), "[]") << "the stored items are not the race's";
    EXPECT_EQ(stored("boughtPowerUp"), "0");
    EXPECT_EQ(r.j["score"].get<int>() % 2, 0) << "the double score";
}

TEST_F(RaceCareerCommandTest, ThePoliceChaseEveryModeButClassic) {
    const RaceRun classic = race("--map USA --mode CLASSIC --seed 3 --laps 3");
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(classic.j["police"]["spawned"], 0);
    EXPECT_FALSE(classic.j["policeCaught"].get<bool>());

    const RaceRun trial = race("--map USA --mode TIME_TRIAL --seed 3 --laps 3");
    ASSERT_EQ(trial.status, 0) << trial.err;
    const auto& police = trial.j["police"];
    EXPECT_GT(police["spawned"].get<int>(), 0);
    // A chase ends by a catch or by giving up after three move-ups (or is still on at the finish).
    EXPECT_LE(police["gaveUp"].get<int>() + police["caught"].get<int>(), police["spawned"].get<int>());
    // Two chases given up need at least six move-ups. More are possible, since chases that ended
    // otherwise may have moved up too.
    EXPECT_GE(police["movedUp"].get<int>(), 3 * police["gaveUp"].get<int>());
    EXPECT_EQ(police["released"].get<int>() <= police["caught"].get<int>(), true);
    EXPECT_EQ(trial.j["policeCaught"].get<bool>(), police["caught"].get<int>() > 0);
}

TEST_F(RaceCareerCommandTest, ThePoliceCatchHoldsAndReleasesThePlayerInEachModeWithPolice) {
    // A catch needs the police within 25 m for about 7 s, which some races give and others not
    // (a player's car that no barrier slows down outruns them on some tracks; in ELIMINATION about
    // one race in nine): the first of a few seeds on the tracks that does is looked at.
    for (const char* mode : {"TIME_TRIAL --laps 3", "CHECK_POINT", "ELIMINATION"}) {
        bool seen = false;
        // Six seeds on each of eight tracks make the 48 attempts. Attempt 13, for example, is
        // maps[2], CHINA, with seed 2. The loop ends at the first race with a catch.
        for (int attempt = 0; attempt < 48 && !seen; ++attempt) {
            const char* maps[] = {"BRAZIL", "USA", "CHINA", "EGYPT", "INDIA", "VIET_NAM", "PHILIPPINES", "THAILAND"};
            const int seed = attempt % 6 + 1;
            // mode is pasted into the command as it stands, which lets TIME_TRIAL bring its own
            // --laps 3.
            const RaceRun r = race(std::string("--map ") + maps[attempt / 6] + " --mode " + mode + " --seed " + std::to_string(seed));
            ASSERT_EQ(r.status, 0) << mode << " seed " << seed << ": " << r.err;
            const auto& police = r.j["police"];
            const int caught = police["caught"].get<int>(), released = police["released"].get<int>();
            EXPECT_EQ(r.j["policeCaught"].get<bool>(), caught > 0) << mode << " seed " << seed;
            if (caught == 0) continue;
            seen = true;
            EXPECT_LE(caught, police["spawned"].get<int>()) << mode;
            // Released 3 s after each catch, unless the race ended within them.
            EXPECT_LE(released, caught) << mode;
            // Only the last catch can still be open at the finish, so two catches mean one or two
            // releases.
            EXPECT_GE(released, caught - 1) << mode;
        }
        EXPECT_TRUE(seen) << "no catch in " << mode;
    }
}

TEST_F(RaceCareerCommandTest, BadCareerArgumentsAreRefused) {
    // Some of these lie just past what the power-up test above uses: 5 where 4 is taken, and four
    // power-ups where three are. The second one names a level and an event at once.
    for (const char* args : {"--map USA --mode CLASSIC --level 124", "--map USA --mode CLASSIC --level 0 --event 1",
                             "--map USA --mode CLASSIC --boost TURBO", "--map USA --mode CLASSIC --power-up FOO:1",
                             "--map USA --mode CLASSIC --power-up NITRO_TANK:5",
                             "--map USA --mode CLASSIC --power-up NITRO_TANK:1@-2",
                             "--map USA --mode CLASSIC --power-up NITRO_TANK:1 --power-up NITRO_TANK:1 "
                             "--power-up NITRO_TANK:1 --power-up NITRO_TANK:1"}) {
        const RaceRun r = race(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage:"), std::string::npos) << args;
    }
}

} // namespace
