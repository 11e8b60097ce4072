// Names that are not UTF-8, typed or written into the store by something else: the game refuses
// them at the text box, reads them mended, and prints, draws and sends them without failing.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::testing::ChildProcess;

namespace {

// The four bytes after "Ace" cannot form any UTF-8 character, so mending gives one replacement
// character for each of them.
const std::string kBadName = "Ace\xff\xfe\xc0\x80";
const std::string kReplacement = "\xEF\xBF\xBD";

class ProfileTextTest : public ::testing::Test {
protected:
    ChildProcess run(std::vector<std::string> args) {
        args.insert(args.begin(), VANTOREL_BINARY);
        args.insert(args.end(), {"--data-dir", dir.string()});
        return ChildProcess(args);
    }
    // The race's JSON, or null when it failed or printed none.
    nlohmann::json race() {
        ChildProcess r = run({"race", "--map", "EGYPT", "--mode", "TIME_TRIAL", "--laps", "1", "--seed", "2", "--json"});
        EXPECT_EQ(r.wait(), 0) << r.err();
        // With exceptions turned off, text that does not parse comes back as a discarded value,
        // which the tests check with is_discarded() before they read from it.
        return nlohmann::json::parse(r.out(), nullptr, false);
    }
    static std::string playerRowName(const nlohmann::json& result) {
        // The player is the row with id 0, wherever it finished. The result must hold "order":
        // reading a missing key of a const JSON object is undefined.
        for (const auto& row : result["order"])
            if (row["id"] == 0) return row["name"];
        return "no player row";
    }

    engine::testing::TempFolder folder;
    fs::path dir = folder / "data";
};

} // namespace

TEST_F(ProfileTextTest, ANameTypedWithBadBytesIsRefused) {
    ChildProcess first = run({"--headless", "--frames", "40", "--type", "txtName=" + kBadName + "@20", "--press",
                              "RegisterOnClick@25"});
    ASSERT_EQ(first.wait(), 0) << first.err();
    EXPECT_NE(first.err().find("not UTF-8 refused"), std::string::npos) << first.err();
    const std::string stored = engine::SqlitePreferenceStore(dir / "prefs.sqlite").getString("playerName");
    // What is stored instead of the refused name is left open; it must only lack the bad byte and,
    // below, be the name the race prints.
    EXPECT_EQ(stored.find('\xff'), std::string::npos) << stored;
    const nlohmann::json result = race();
    ASSERT_FALSE(result.is_discarded());
    EXPECT_EQ(playerRowName(result), stored);
}

TEST_F(ProfileTextTest, ABadAndHugeStoredNameIsReadMendedAndCutAndEverythingTakesIt) {
    // This short run creates the store and its text_values table, which the INSERT below needs.
    ASSERT_EQ(run({"--headless", "--frames", "5"}).wait(), 0);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        // Bad bytes, a terminal's escape, and a megabyte after them.
        const std::string sql = "INSERT OR REPLACE INTO text_values VALUES('playerName', CAST(X'416365FFFEC0801B5D303B07' || "
                                "hex(zeroblob(1048576)) AS TEXT))";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the race starts, so that the game does not share the store with this
        // connection.
        sqlite3_close(db);
    }
    const nlohmann::json result = race();
    ASSERT_FALSE(result.is_discarded()) << "no JSON printed";
    const std::string name = playerRowName(result);
    // Three letters, four replacements, five characters of the escape and eight zeros make twenty.
    // The zeros are a string of their own because a hex escape takes in all hex digits that follow
    // it, so "\x07" would swallow them.
    EXPECT_EQ(name, "Ace" + kReplacement + kReplacement + kReplacement + kReplacement + "\x1b]0;\x07" + "00000000")
        << "cut to the twenty characters a player can type";

    ChildProcess menu = run({"shot", "--scene", "MainMenu", "--frames", "3", "--out", (folder / "menu.png").string()});
    EXPECT_EQ(menu.wait(), 0) << menu.err();
    EXPECT_EQ(menu.err().find('\x1b'), std::string::npos) << "the log never echoes raw control characters";
}
