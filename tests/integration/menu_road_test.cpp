/*
 * Starts the built program headless with scripted typing and button presses, then judges the run
 * by its log and by the preference store left behind. The fixture's run() returns the log as text,
 * in which the tests look for scene and press lines. The store is opened after run() has returned,
 * so it shows what the finished process wrote.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

class MenuRoadTest : public ::testing::Test {
protected:
    std::string run(const std::string& options) {
        const fs::path log = folder / "run.log";
        const std::string command = std::string(VANTOREL_BINARY) + " --headless --data-dir '" + dir.string() + "' " + options + " > '" +
                                    log.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return engine::testing::readFile(log);
    }

    engine::testing::TempFolder folder;
    // Must stay declared after folder, from which it is made: members are initialised in the order
    // of declaration.
    fs::path dir = folder / "data";
};

// From a new profile: register a name, then play the first career level, into the garage.
TEST_F(MenuRoadTest, RegistrationThenPlayLeadsThroughLoadToTheGarage) {
    const std::string log = run("--frames 400 --type txtName=Ace@20 --press RegisterOnClick@25 --press playButton@60");
    const auto menu = log.find("scene: MainMenu"), load = log.find("scene: Load"), garage = log.find("scene: CarShop");
    // A scene missing from the log gives npos, the largest value, so without these checks a
    // missing garage would still count as coming after the load.
    ASSERT_NE(menu, std::string::npos) << log;
    ASSERT_NE(load, std::string::npos) << log;
    ASSERT_NE(garage, std::string::npos) << log;
    EXPECT_LT(menu, load);
    EXPECT_LT(load, garage);
    // The newline belongs to the search: a press that finds no control is logged with "not found"
    // after the name.
    EXPECT_NE(log.find("press: RegisterOnClick\n"), std::string::npos) << log;
    EXPECT_NE(log.find("press: playButton\n"), std::string::npos) << log;

    engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(store.getString("playerName"), "Ace");
    EXPECT_EQ(store.getString("selectedLevel"), "0");
    EXPECT_EQ(store.getString("lastSelected_0"), "0");
}

TEST_F(MenuRoadTest, SceneOpensAfterStartUpAndAMissingControlIsReported) {
    const std::string log = run("--frames 30 --scene QuickRace --press nowhere@10 --press nextMap@12");
    EXPECT_NE(log.find("scene: QuickRace"), std::string::npos) << log;
    EXPECT_EQ(log.find("scene: MainMenu"), std::string::npos) << log;
    EXPECT_NE(log.find("press: nowhere not found"), std::string::npos) << log;
    EXPECT_NE(log.find("press: nextMap\n"), std::string::npos) << log;
    // Start-up set the profile up before the scene opened.
    engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
    EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
}

} // namespace
