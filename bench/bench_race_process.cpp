// The whole `vantorel race` process, timed from outside: start-up, the race, the tear-down.
//
// BM_RaceCommandFixedAndPerRaceSecond runs 1-, 3- and 6-lap CLASSIC races of six cars on EGYPT
// (seed 7, a fresh data folder each), interleaved, and fits wall time against race time: the
// fixed part (fixed_s), the cost of a race second (ms_per_race_s, and its inverse: times real
// time at the margin), the 3-lap race's race seconds per wall second and the peak memory.
//
// BM_AgainstPeers runs the 3-lap race interleaved with the two open-source racing games it is
// measured against, each with HOME in a scratch folder, where they are installed:
//   supertuxkart --no-graphics --profile-laps=3 --numkarts=6 --track=lighthouse --difficulty=2
//     (race seconds: the largest kart time of its "profile:" rows)
//   torcs -r ../shared/bench/torcs-race6.xml   (beside the repository; its last "Sim Time")
// and reports each one's race seconds per wall second, the ratios round by round (median) and
// the peak memories. A peer that is not installed, or a missing race file, is left out.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "bench/whole_process.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kRounds = 5;

double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

fs::path scratchRoot() { return fs::temp_directory_path() / ("vantorel-bench-" + std::to_string(getpid())); }

fs::path scratch(const std::string& name) {
    const fs::path dir = scratchRoot() / name;
    fs::create_directories(dir);
    return dir;
}

struct Timed {
    double raceSeconds = 0.0, wallSeconds = 0.0, peakMiB = 0.0;
};

// One 3-lap (or `laps`) race on a fresh profile; nullopt (and a line) when it did not finish.
std::optional<Timed> vantorelRace(int laps) {
    static int serial = 0;
    const fs::path home = scratch("vantorel-" + std::to_string(++serial));
    const ProcessRun run = runProcess({VANTOREL_BINARY, "race", "--map", "EGYPT", "--mode", "CLASSIC", "--laps",
                                       std::to_string(laps), "--seed", "7", "--json", "--data-dir", (home / "data").string()},
                                      home);
    fs::remove_all(home);
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] != '{') continue;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("finished", false) && run.status == 0)
            return Timed{j.value("raceTime", 0.0), run.wallSeconds, run.peakMiB};
    }
    std::fprintf(stderr, "bench_race_process: the %d-lap race did not finish (exit %d)\n", laps, run.status);
    return std::nullopt;
}

// The largest kart time of the rows "profile: NAME KART START END TIME ...".
std::optional<double> superTuxKartRaceSeconds(const std::string& output) {
    std::optional<double> longest;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("profile: ");
        if (at == std::string::npos) continue;
        std::istringstream row(line.substr(at + 9));
        std::string name, kart;
        int start = 0, end = 0;
        double time = 0.0;
        if (row >> name >> kart >> start >> end >> time && time > 0.0) longest = std::max(longest.value_or(0.0), time);
    }
    return longest;
}

// The last "Sim Time: SECONDS [s]".
std::optional<double> torcsRaceSeconds(const std::string& output) {
    std::optional<double> last;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        const auto at = line.find("Sim Time:");
        if (at == std::string::npos) continue;
        try {
            last = std::stod(line.substr(at + 9));
        } catch (const std::exception&) {
        }
    }
    return last;
}

struct Peer {
    std::string name;
    std::vector<std::string> argv;
    std::optional<double> (*raceSeconds)(const std::string&);
    fs::path home;
    std::vector<double> rates, ratios, peaks;
};

std::vector<Peer> installedPeers() {
    std::vector<Peer> peers;
    if (const std::string stk = findProgram("supertuxkart"); !stk.empty())
        peers.push_back({"stk",
                         {stk, "--no-graphics", "--profile-laps=3", "--numkarts=6", "--track=lighthouse", "--difficulty=2"},
                         superTuxKartRaceSeconds, scratch("home-stk"), {}, {}, {}});
    else
        std::fprintf(stderr, "bench_race_process: supertuxkart is not installed; left out\n");
    // TORCS reads the file after changing to its own data folder: it is given the whole path.
    const fs::path race = fs::weakly_canonical(fs::path(VANTOREL_SOURCE_DIR) / "../shared/bench/torcs-race6.xml");
    const std::string torcs = findProgram("torcs");
    if (torcs.empty())
        std::fprintf(stderr, "bench_race_process: torcs is not installed; left out\n");
    else if (!fs::exists(race))
        std::fprintf(stderr, "bench_race_process: no ../shared/bench/torcs-race6.xml beside the repository; torcs left out\n");
    else
        peers.push_back({"torcs", {torcs, "-r", race.string()}, torcsRaceSeconds, scratch("home-torcs"), {}, {}, {}});
    return peers;
}

void BM_RaceCommandFixedAndPerRaceSecond(benchmark::State& state) {
    const int lapCounts[] = {1, 3, 6};
    std::map<int, std::vector<double>> wall, race;
    double peak = 0.0;
    for (auto _ : state) {
        vantorelRace(1); // warm-up: the binary and its libraries in the page cache
        for (int round = 0; round < kRounds; ++round)
            for (int laps : lapCounts) {
                const auto run = vantorelRace(laps);
                if (!run) {
                    state.SkipWithError("a race did not finish");
                    return;
                }
                wall[laps].push_back(run->wallSeconds);
                race[laps].push_back(run->raceSeconds);
                peak = std::max(peak, run->peakMiB);
            }
    }
    // Least squares through the three medians: wall = fixed + cost * race.
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int laps : lapCounts) {
        const double x = median(race[laps]), y = median(wall[laps]);
        sx += x, sy += y, sxx += x * x, sxy += x * y;
    }
    const double n = 3.0, cost = (n * sxy - sx * sy) / (n * sxx - sx * sx), fixed = (sy - cost * sx) / n;
    state.counters["fixed_s"] = fixed;
    state.counters["ms_per_race_s"] = cost * 1000.0;
    state.counters["x_real_time_at_margin"] = cost > 0 ? 1.0 / cost : 0.0;
    state.counters["race3_s"] = median(race[3]);
    state.counters["race3_wall_s"] = median(wall[3]);
    state.counters["race3_s_per_wall_s"] = median(race[3]) / median(wall[3]);
    state.counters["peak_MiB"] = peak;
    fs::remove_all(scratchRoot());
}

void BM_AgainstPeers(benchmark::State& state) {
    std::vector<Peer> peers = installedPeers();
    if (peers.empty()) {
        state.SkipWithError("neither supertuxkart nor torcs is installed");
        return;
    }
    std::vector<double> ours, ourPeaks;
    for (auto _ : state) {
        for (int round = -1; round < kRounds; ++round) { // round -1 warms every program up
            const auto run = vantorelRace(3);
            if (!run) {
                state.SkipWithError("the race did not finish");
                return;
            }
            const double rate = run->raceSeconds / run->wallSeconds;
            if (round >= 0) ours.push_back(rate), ourPeaks.push_back(run->peakMiB);
            for (Peer& peer : peers) {
                const ProcessRun p = runProcess(peer.argv, peer.home);
                const auto seconds = p.started ? peer.raceSeconds(p.output) : std::nullopt;
                if (!seconds) {
                    std::fprintf(stderr, "bench_race_process: %s gave no race time (exit %d)\n", peer.name.c_str(), p.status);
                    continue;
                }
                if (round < 0) continue;
                peer.rates.push_back(*seconds / p.wallSeconds);
                peer.ratios.push_back(rate / peer.rates.back());
                peer.peaks.push_back(p.peakMiB);
            }
        }
    }
    state.counters["vantorel_race_s_per_wall_s"] = median(ours);
    state.counters["vantorel_peak_MiB"] = median(ourPeaks);
    for (const Peer& peer : peers) {
        if (peer.rates.empty()) continue;
        state.counters[peer.name + "_race_s_per_wall_s"] = median(peer.rates);
        state.counters["x_" + peer.name] = median(peer.ratios);
        state.counters[peer.name + "_peak_MiB"] = median(peer.peaks);
    }
    fs::remove_all(scratchRoot());
}

} // namespace

BENCHMARK(BM_RaceCommandFixedAndPerRaceSecond)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_AgainstPeers)->Iterations(1)->Unit(benchmark::kSecond);
