/*
 * Runs the built game as a separate process on a fresh data folder, then opens the preference
 * database it left behind and checks the stored defaults. One value is changed before a second
 * run, to show that a later start keeps what is stored.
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
    // Returns the status of std::system, 0 when the game ended well. Both output streams go to
    // run.log in the temporary folder.
    int runGame(int frames) {
        const std::string command = std::string(VANTOREL_BINARY) + " --headless --frames " + std::to_string(frames) +
                                    " --data-dir '" + dir.string() + "' > '" + (folder / "run.log").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    engine::testing::TempFolder folder;
    // Built from folder, so it has to be declared after it.
    fs::path dir = folder / "data";
};

} // namespace

TEST_F(FirstRunTest, FirstRunWritesDefaultsAndSecondRunLoadsThem) {
    ASSERT_EQ(runGame(30), 0);
    {
        engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
        // The fallback is 1, so a missing key fails as well.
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
        // The second run reads the file, so the change must be written by then.
        ASSERT_TRUE(store.flush());
    }
    ASSERT_EQ(runGame(30), 0);
    engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(store.getString("sound"), "40");
    EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
}
