/*
 * Measures how long the SQLite preference store takes to write a handful of changed keys into a
 * table that already holds several hundred. The store lives in a temporary folder of its own, is
 * filled and flushed once untimed, and is closed before the folder is deleted.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/prefs/sqlite_preference_store.hpp"

namespace {

// One flush of what a race end typically changes: a few ints, a float and one car record.
void BM_FlushProfileChange(benchmark::State& state) {
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string folder = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        engine::SqlitePreferenceStore store(std::filesystem::path(folder) / "prefs.db");
        // A first-run profile's worth of keys, so the flush updates a realistic table.
        for (int i = 0; i < 300; ++i) store.setString("key" + std::to_string(i), std::to_string(i * 37));
        store.flush();

        int n = 0;
        for (auto _ : state) {
            // Feeds the values below so that each differs from the previous iteration's, leaving
            // every flush something to write.
            ++n;
            store.setString("coin", std::to_string(10000 + n));
            store.setString("score", std::to_string(250000 + n * 3));
            store.setString("exp", std::to_string(n * 11));
            store.setString("numberPlayedGame", std::to_string(n));
            store.setString("sensitivity", n % 2 ? "75.5" : "75");
            store.setString("car3",
                            R"({"carID":3,"isBuy":true,"colorID":2,"speedLevel":)" + std::to_string(n % 6) +
                                R"(,"accelerationLevel":4,"handlingLevel":3,"nitroLevel":2,"durabilityLevel":1,)"
                                R"("totalRaces":)" + std::to_string(n) +
                                R"(,"totalWins":17,"bestLapMillis":83125,"lastUsed":"06/11/2024 18:42:07"})");
            if (!store.flush()) state.SkipWithError("flush failed");
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FlushProfileChange)->Unit(benchmark::kMicrosecond);

} // namespace
