/*
 * Runs the real game binary headless as a child process on a fresh data folder, then checks what
 * it left behind. Two tests open the preference store once the process has ended; the third counts
 * messages in its error output. State passes between runs through the data folder alone, so
 * reusing a folder means a restart and a new folder means a new installation.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class FirstRunTest : public ::testing::Test {
protected:
    int runGame(int frames) { return runGame(frames, dir); }
    int runGame(int frames, const fs::path& dataDir) {
        // Single quotes keep a path with spaces in one argument. The log is redirected before 2>&1
        // so that error output follows it into the file, and a later run overwrites it.
        const std::string command = std::string(VANTOREL_BINARY) + " --headless --frames " + std::to_string(frames) +
                                    " --data-dir '" + dataDir.string() + "' > '" + (folder / "run.log").string() +
                                    "' 2>&1";
        // This is the raw status of std::system, not a plain exit code, so callers compare it with
        // 0 and nothing else.
        return std::system(command.c_str());
    }

    engine::testing::TempFolder folder;
    // Built from folder, so it must stay declared after it. The test does not create this
    // directory itself.
    fs::path dir = folder / "data";
};

} // namespace

TEST_F(FirstRunTest, FirstRunWritesDefaultsAndSecondRunLoadsThem) {
    ASSERT_EQ(runGame(30), 0);
    {
        // The inner block closes this store before the second run opens the same file.
        engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
        // The fallback is 1, so a missing key cannot pass for the stored 0.
        EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
        EXPECT_EQ(store.getString("sound"), "100");
        EXPECT_EQ(store.getString("music"), "100");
        EXPECT_EQ(store.getString("sensitivity"), "75");
        EXPECT_EQ(store.getString("vibrate"), "1");
        EXPECT_EQ(store.getString("controllerTilt"), "1");
        EXPECT_EQ(store.getString("quality"), "0");
        // One key of each of the other six stores (their tests check every key).
        for (const char* key : {"money", "carStatus_14", "mapStatus_123", "numberShare", "lastLogin", "eventData",
                                "dailyQuest", "vipQuest", "randomQuest", "lastGenQuest", "offerData"})
            EXPECT_TRUE(store.hasKey(key)) << key;
        // A player's change between runs must survive the next start.
        store.setString("sound", "40");
        // The second run is another process and sees the change only once it is in the file.
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(runGame(30), 0);
    engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(store.getString("sound"), "40");
    EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
}

TEST_F(FirstRunTest, TwoFreshInstallationsDrawDifferentQuests) {
    // Everything the first run draws at random, as stored.
    auto drawn = [this](const fs::path& dataDir) {
        // EXPECT and not ASSERT, because a fatal assertion returns void and this lambda returns a
        // string.
        EXPECT_EQ(runGame(5, dataDir), 0);
        engine::SqlitePreferenceStore store(dataDir / "prefs.sqlite");
        std::string all;
        for (const char* key : {"dailyQuest", "vipQuest", "randomQuest"}) {
            // Without this check, a quest missing from one installation would count as a
            // difference.
            EXPECT_FALSE(store.getString(key).empty()) << key;
            all += store.getString(key) + "\n";
        }
        return all;
    };
    EXPECT_NE(drawn(folder / "first"), drawn(folder / "second"));
}

TEST_F(FirstRunTest, ASettingsErrorIsLoggedOnceARun) {
    const fs::path config = folder / "config";
    fs::create_directories(config / "vantorel");
    engine::testing::writeFile(config / "vantorel" / "settings.json", R"({"windowWidth": "wide"})");
    // Past the main menu and through a race: every part of the game that reads the settings.
    const std::string command = "XDG_CONFIG_HOME='" + config.string() + "' VANTOREL_WINDOW_HEIGHT=tall " +
                                VANTOREL_BINARY + " race --map EGYPT --mode CLASSIC --laps 1 --cars 1 --data-dir '" +
                                dir.string() + "' > /dev/null 2> '" + (folder / "run.log").string() + "'";
    // Exit status 0 shows that neither bad value stops the race. Only error output goes to the log
    // here, which is why runGame is not used.
    ASSERT_EQ(std::system(command.c_str()), 0);
    const std::string log = engine::testing::readFile(folder / "run.log");
    auto count = [&](const std::string& fragment) {
        std::size_t n = 0;
        for (std::size_t at = log.find(fragment); at != std::string::npos; at = log.find(fragment, at + 1)) ++n;
        return n;
    };
    // Zero would mean the bad value went unreported, two that a later read reported it again.
    EXPECT_EQ(count("\"windowWidth\""), 1u) << log;
    EXPECT_EQ(count("VANTOREL_WINDOW_HEIGHT"), 1u) << log;
}
