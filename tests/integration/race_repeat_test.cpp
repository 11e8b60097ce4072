// `vantorel race --repeat N` and `--map all --mode all`: many headless races in one process, one
// after another, each run to its end and each the same as when run alone, with the process's
// memory flat from the tenth race to the hundredth.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/temp_folder.hpp"

namespace {

struct Races {
    int status = -1;
    long peakKiB = 0; // the child's peak resident set
    std::vector<nlohmann::json> results;
};

class RaceRepeatTest : public ::testing::Test {
protected:
    struct Child {
        pid_t pid = -1;
        std::string out, err;
    };

    // Starts `vantorel race ARGS --json` on a fresh profile of its own.
    Child start(const std::vector<std::string>& args) {
        const std::string n = std::to_string(++runs);
        Child c{-1, (folder / ("out" + n + ".jsonl")).string(), (folder / ("err" + n + ".txt")).string()};
        std::vector<std::string> argv{VANTOREL_BINARY, "race"};
        argv.insert(argv.end(), args.begin(), args.end());
        for (const char* a : {"--json", "--data-dir"}) argv.emplace_back(a);
        argv.push_back((folder / ("data" + n)).string());
        std::vector<char*> raw;
        for (auto& a : argv) raw.push_back(a.data());
        raw.push_back(nullptr);
        c.pid = fork();
        if (c.pid == 0) {
            const int o = open(c.out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), e = open(c.err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(o, 1);
            dup2(e, 2);
            execv(raw[0], raw.data());
            _exit(127);
        }
        return c;
    }

    // Waits for it: its status, its results and its peak memory, taken from the kernel.
    Races finish(const Child& c) {
        Races r;
        int wstatus = 0;
        rusage usage{};
        if (c.pid > 0 && wait4(c.pid, &wstatus, 0, &usage) == c.pid) {
            r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
            r.peakKiB = usage.ru_maxrss;
        }
        std::istringstream lines(engine::testing::readFile(c.out));
        for (std::string line; std::getline(lines, line);)
            if (!line.empty()) r.results.push_back(nlohmann::json::parse(line));
        if (r.status != 0) ADD_FAILURE() << engine::testing::readFile(c.err);
        return r;
    }
    Races run(const std::vector<std::string>& args) { return finish(start(args)); }

    engine::testing::TempFolder folder;
    int runs = 0;
};

const char* const kMaps[] = {"EGYPT", "INDIA", "BRAZIL", "CHINA", "VIET_NAM", "PHILIPPINES", "THAILAND", "USA"};
const char* const kModes[] = {"CLASSIC", "TIME_TRIAL", "CHECK_POINT", "ELIMINATION"};

// Eliminations of two cars end 25 s in, so a hundred of them stay quick; every mode is raced below.
TEST_F(RaceRepeatTest, AHundredRacesOnEveryMapEndInOneProcessWithFlatMemory) {
    const std::vector<std::string> setUp{"--map", "all", "--mode", "ELIMINATION", "--cars", "2", "--seed", "1000"};
    auto ten = setUp, hundred = setUp;
    ten.insert(ten.end(), {"--repeat", "10"});
    hundred.insert(hundred.end(), {"--repeat", "100"});
    // Side by side: the ten are the hundred's reference, and one race run alone is its own.
    const Child a = start(ten), b = start(hundred);
    const Child c = start({"--map", kMaps[5], "--mode", "ELIMINATION", "--cars", "2", "--seed", "1005"});
    const Races first = finish(a), all = finish(b), alone = finish(c);
    ASSERT_EQ(all.status, 0);
    ASSERT_EQ(first.results.size(), 10u);
    ASSERT_EQ(all.results.size(), 100u);
    for (std::size_t i = 0; i < all.results.size(); ++i) {
        const nlohmann::json& j = all.results[i];
        SCOPED_TRACE("race " + std::to_string(i));
        EXPECT_EQ(j["map"], kMaps[i % 8]);
        EXPECT_EQ(j["mode"], "ELIMINATION");
        EXPECT_EQ(j["seed"], 1000 + i);
        EXPECT_TRUE(j["finished"].get<bool>());
        EXPECT_GT(j["raceTime"].get<double>(), 1.0) << "each race runs from its own start";
        EXPECT_GT(j["frames"].get<int>(), 90);
    }
    // The same races in the same order from the same profile: the first ten agree.
    for (std::size_t i = 0; i < first.results.size(); ++i) EXPECT_EQ(first.results[i], all.results[i]) << i;
    // A race after five others in the process is the race run alone, frame for frame.
    ASSERT_EQ(alone.results.size(), 1u);
    EXPECT_EQ(alone.results[0], all.results[5]);
    std::printf("peak memory: %ld MiB after 10 races, %ld MiB after 100\n", first.peakKiB / 1024, all.peakKiB / 1024);
    EXPECT_LT(all.peakKiB, first.peakKiB + 32 * 1024) << "memory grows with each race";
}

TEST_F(RaceRepeatTest, EveryMapInEveryModeOnceWithoutACountAndBadCountsRefused) {
    const Races once = run({"--map", "all", "--mode", "all", "--laps", "1", "--cars", "2", "--seed", "1000"});
    ASSERT_EQ(once.results.size(), 32u);
    for (std::size_t i = 0; i < once.results.size(); ++i) {
        SCOPED_TRACE("race " + std::to_string(i));
        EXPECT_EQ(once.results[i]["map"], kMaps[i / 4]);
        EXPECT_EQ(once.results[i]["mode"], kModes[i % 4]);
        EXPECT_TRUE(once.results[i]["finished"].get<bool>());
        EXPECT_GT(once.results[i]["raceTime"].get<double>(), 1.0);
    }
    for (const char* bad : {"0", "-1", "x"}) {
        const std::string command = std::string(VANTOREL_BINARY) + " race --map EGYPT --mode CLASSIC --repeat " + bad + " 2>/dev/null";
        const int raw = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(raw), 2) << bad;
    }
    const int window = std::system((std::string(VANTOREL_BINARY) + " race --map all --mode CLASSIC --window 2>/dev/null").c_str());
    EXPECT_EQ(WEXITSTATUS(window), 2) << "repeated races run headless only";
}

} // namespace
