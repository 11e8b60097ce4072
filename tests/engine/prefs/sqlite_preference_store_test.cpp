/*
 * These tests run the SQLite-backed preference store against real files in a temporary folder,
 * mostly by writing through one store, letting it close, and opening a second one on the same
 * path. Values are served from memory and reach the file only on a flush, so the reopened store
 * shows what was really saved. A raw SQLite connection plays the other process: it holds locks or
 * plants rows the store would not write itself. The bad-file cases check the line between damage,
 * where the file is renamed and a fresh store starts, and mere unavailability, where the file
 * stays where it is. Log lines are part of the contract, and ordinary starts must give none.
 */
#include "engine/prefs/sqlite_preference_store.hpp"

#include <climits>
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::readFile;
using testing::TempFolder;
using testing::writeFile;

// A second connection on the same file, as another process would hold it.
class RawConnection {
public:
    explicit RawConnection(const fs::path& path) { sqlite3_open(path.c_str(), &db_); }
    // Closing rolls back a transaction still open. When this is the last connection on the file,
    // it also folds the write-ahead journal into the main file and deletes it.
    ~RawConnection() { sqlite3_close(db_); }
    // Runs several statements separated by semicolons, stops at the first that fails and returns
    // its code.
    int exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

private:
    sqlite3* db_ = nullptr;
};

TEST(SqlitePreferenceStore, ValuesRoundTripThroughTheFile) {
    TempFolder dir;
    const std::string big(64 * 1024, 'j');
    // The key with a quote in it survives only if keys never become part of the SQL text. The
    // entry with a nul gives its length (3 + 1 + 3 = 7), because a plain literal would end at the
    // nul; the store in turn must keep lengths rather than rely on a terminator. The empty key is
    // a valid key too.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"json", R"({"carID":3,"isBuy":true,"name":"Zoë \"fast\""})"},
        {"unicode", "Ünïcødé ✓ 日本"},
        {"quote'; DROP TABLE text_values; --", "it's"},
        {std::string("nul\0key", 7), std::string("a\0b", 3)},
        {"big", big},
        {"", "empty key"},
    };
    const std::vector<std::pair<std::string, int>> ints = {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"neg", -1}};
    {
        // The inner scope closes this store, so the checks below can only be answered from the
        // file.
        SqlitePreferenceStore store(dir / "prefs.db");
        ASSERT_TRUE(store.isOpen());
        for (const auto& [key, value] : texts) store.setString(key, value);
        for (const auto& [key, value] : ints) store.setInt(key, value);
        ASSERT_TRUE(store.flush());
    }
    SqlitePreferenceStore reopened(dir / "prefs.db");
    for (const auto& [key, value] : texts) {
        EXPECT_TRUE(reopened.hasKey(key)) << key;
        EXPECT_EQ(reopened.getString(key), value) << key;
    }
    // The default 12345 is none of the stored values, so a lost row cannot pass for a good one.
    for (const auto& [key, value] : ints) EXPECT_EQ(reopened.getInt(key, 12345), value) << key;
}

TEST(SqlitePreferenceStore, TextAndNativeIntegerOfOneKeyStayApartOnDisk) {
    TempFolder dir;
    {
        SqlitePreferenceStore store(dir / "prefs.db");
        store.setString("isFirstTime", "text");
        store.setInt("isFirstTime", 0);
        store.setString("textOnly", "7");
        store.setInt("intOnly", 9);
        store.flush();
    }
    SqlitePreferenceStore store(dir / "prefs.db");
    EXPECT_EQ(store.getString("isFirstTime"), "text");
    // The stored value is 0 and the default is 1, so this tells a stored zero from a missing
    // integer.
    EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
    EXPECT_EQ(store.getInt("textOnly", 1), 1);
    EXPECT_EQ(store.getString("intOnly"), "");
    EXPECT_TRUE(store.hasKey("intOnly"));
}

TEST(SqlitePreferenceStore, OnlyFlushedWritesReachTheFileWithSetsAndDeletesInOrder) {
    TempFolder dir;
    {
        SqlitePreferenceStore store(dir / "prefs.db");
        store.setString("old", "1");
        store.setInt("old", 1);
        store.setString("gone", "x");
        store.flush();

        store.deleteKey("old");
        store.setString("old", "2");      // set after delete: the text comes back, the int stays deleted
        store.setString("gone", "y");
        store.deleteKey("gone");          // delete after set: gone from the file too
        store.setString("fresh", "3");
        store.setInt("fresh", 4);
        EXPECT_EQ(store.getInt("old", -1), -1);
        ASSERT_TRUE(store.flush());

        // These two are set after the last flush, and closing the store must not write them: "old"
        // stays "2" below.
        store.setString("unflushed", "lost");
        store.setString("old", "lost too");
    }
    SqlitePreferenceStore store(dir / "prefs.db");
    EXPECT_EQ(store.getString("old"), "2");
    EXPECT_EQ(store.getInt("old", -1), -1);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getString("fresh"), "3");
    EXPECT_EQ(store.getInt("fresh", 0), 4);
    EXPECT_FALSE(store.hasKey("unflushed"));
}

TEST(SqlitePreferenceStore, FailedFlushLogsKeepsThePendingWritesAndSucceedsLater) {
    TempFolder dir;
    SqlitePreferenceStore store(dir / "prefs.db");
    store.setString("coins", "100");
    store.setInt("SHOW_AD", 1);
    {
        RawConnection other(dir / "prefs.db");
        // BEGIN IMMEDIATE takes SQLite's single write lock, so the store's flush cannot start
        // writing until the ROLLBACK.
        ASSERT_EQ(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("flush of")) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(store.pendingCount(), 2u);
        EXPECT_EQ(store.getString("coins"), "100");
        other.exec("ROLLBACK");
    }
    // The failed transaction must not be left open: a later flush works and commits everything.
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.pendingCount(), 0u);
    // The first store is still open here, so the values must have been committed and not just be
    // waiting for its close.
    SqlitePreferenceStore reopened(dir / "prefs.db");
    EXPECT_EQ(reopened.getString("coins"), "100");
    EXPECT_EQ(reopened.getInt("SHOW_AD", 0), 1);
}

// One way of spoiling the store's file. The name becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct BadFile {
    const char* name;
    void (*make)(const fs::path& path);
};

void makeGarbage(const fs::path& path) { writeFile(path, std::string(4096, '\x5a')); }

// A sound SQLite file without the store's tables. It must be set aside as well, not have the
// store's tables added to it.
void makeForeignDatabase(const fs::path& path) {
    RawConnection db(path);
    db.exec("CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);");
}

void makeTruncatedStore(const fs::path& path) {
    {
        // The block closes the store before its bytes are read, so that the values are in the main
        // file and not in a journal beside it. 400 values of 300 bytes make at least 120,000
        // bytes, so cutting the file in half takes many pages while the header at the front
        // survives.
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
        store.flush();
    }
    std::string bytes = readFile(path);
    writeFile(path, bytes.substr(0, bytes.size() / 2));
}

void makeDamagedPages(const fs::path& path) {
    {
        SqlitePreferenceStore store(path);
        for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(300, 'v'));
        store.flush();
    }
    std::string bytes = readFile(path);
    // The first 4096 bytes, which hold the SQLite header, stay intact, so the file still looks
    // like a database. Only reading further in shows the damage.
    for (std::size_t i = 4096; i < bytes.size(); i += 7) bytes[i] = static_cast<char>(0xff);
    writeFile(path, bytes);
}

// A damaged main file beside a sound, uncheckpointed journal of the old store: the journal must
// not be replayed into the fresh store.
void makeGarbageWithStaleWal(const fs::path& path) {
    { SqlitePreferenceStore store(path); }
    fs::path wal = path;
    wal += "-wal";
    std::string journal;
    {
        RawConnection db(path);
        // With automatic checkpoints off, the new row stays in the journal. The journal has to be
        // copied while this connection is open, since closing it would fold the journal in and
        // remove it. It is put back only after the main file has been overwritten.
        db.exec("PRAGMA wal_autocheckpoint = 0; CREATE TABLE extra(x); INSERT INTO text_values VALUES('key1', 'old');");
        journal = readFile(wal);
    }
    makeGarbage(path);
    writeFile(wal, journal);
}

class SqlitePreferenceStoreBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(SqlitePreferenceStoreBadFile, IsMovedAsideAndAFreshStoreStarts) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    const fs::path aside = dir / "prefs.db.corrupt";
    GetParam().make(path);
    const bool wasFile = fs::is_regular_file(path);
    const std::string original = wasFile ? readFile(path) : std::string();
    {
        LogCapture log;
        SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.isOpen());
        EXPECT_TRUE(log.contains("renamed to " + aside.string())) << (log.lines().empty() ? "" : log.lines().front());
        // The truncated store, the damaged one and the stale journal all had a "key1", so finding
        // it here would mean that old data had leaked into the fresh store.
        EXPECT_FALSE(store.hasKey("key1"));
        store.setString("after", "ok");
        EXPECT_TRUE(store.flush());
    }
    ASSERT_TRUE(fs::exists(aside));
    if (wasFile) {
        EXPECT_TRUE(readFile(aside) == original) << "the renamed file differs from the bad one";
    }

    // Opening the fresh file a second time must be silent; a log line here would mean that it too
    // was taken for a bad one.
    LogCapture log;
    SqlitePreferenceStore reopened(path);
    EXPECT_EQ(reopened.getString("after"), "ok");
    EXPECT_TRUE(log.lines().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, SqlitePreferenceStoreBadFile,
                         ::testing::Values(BadFile{"Garbage", makeGarbage}, BadFile{"ForeignDatabase", makeForeignDatabase},
                                           BadFile{"Truncated", makeTruncatedStore},
                                           BadFile{"DamagedPages", makeDamagedPages},
                                           BadFile{"GarbageWithStaleWal", makeGarbageWithStaleWal}),
                         [](const auto& info) { return std::string(info.param.name); });

// A name counts as taken even when only a journal uses it. The plain ".corrupt" exists and
// ".corrupt.1" has just its "-wal", so the two files made here go to ".corrupt.2" and
// ".corrupt.3". Using ".1" would put a foreign journal beside the copy.
TEST(SqlitePreferenceStore, EachDamagedFileGoesToAFreeNameNeverOverAnOlderCopy) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    writeFile(dir / "prefs.db.corrupt", "first copy");
    writeFile(dir / "prefs.db.corrupt.1-wal", "journal of a second copy");
    for (const char* garbage : {"third", "fourth"}) {
        // Each file is filled with the first letter of its word, 't' or 'f', which shows below
        // which copy went where. The second round overwrites the fresh store that the first one
        // left at the path.
        writeFile(path, std::string(4096, garbage[0]));
        LogCapture log;
        SqlitePreferenceStore store(path);
        EXPECT_TRUE(store.isOpen());
    }
    EXPECT_EQ(readFile(dir / "prefs.db.corrupt"), "first copy");
    EXPECT_EQ(readFile(dir / "prefs.db.corrupt.1-wal"), "journal of a second copy");
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt.1"));
    EXPECT_EQ(readFile(dir / "prefs.db.corrupt.2"), std::string(4096, 't'));
    EXPECT_EQ(readFile(dir / "prefs.db.corrupt.3"), std::string(4096, 'f'));
}

// Unlike a garbage file, a folder at the path is not renamed. The store stays closed, reports a
// problem and refuses to flush.
TEST(SqlitePreferenceStore, AFolderWhereTheFileShouldBeIsLeftAndNothingIsWritten) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    fs::create_directory(path);
    LogCapture log;
    SqlitePreferenceStore store(path);
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(log.contains("cannot read " + path.string())) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_FALSE(store.saveProblem().empty());
    store.setString("a", "1");
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt"));
}

TEST(SqlitePreferenceStore, TextThatIsNotUtf8ReadsWithReplacementCharacters) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    { SqlitePreferenceStore store(path); }
    {
        RawConnection db(path);
        // The cast stores the bytes as text without checking them. 41 63 65 is "Ace", and FF, FE,
        // C0 and 80 are each invalid in UTF-8, so four replacement characters (EF BF BD) are
        // expected, one for each bad byte.
        ASSERT_EQ(db.exec("INSERT INTO text_values VALUES('playerName', CAST(X'416365FFFEC080' AS TEXT))"), SQLITE_OK);
    }
    LogCapture log;
    SqlitePreferenceStore store(path);
    EXPECT_EQ(store.getString("playerName"), "Ace\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_TRUE(log.contains("\"playerName\" is not UTF-8"));
}

// SQLite takes a file of zero bytes as a new database, so it is no damage. For the second path the
// store has to make two levels of folders itself.
TEST(SqlitePreferenceStore, EmptyFileAndMissingFolderStartAFreshStoreSilently) {
    TempFolder dir;
    writeFile(dir / "empty.db", "");
    for (const fs::path& path : {dir / "empty.db", dir / "new" / "deeper" / "prefs.db"}) {
        LogCapture log;
        {
            SqlitePreferenceStore store(path);
            EXPECT_TRUE(store.isOpen()) << path;
            store.setInt("n", 1);
            EXPECT_TRUE(store.flush());
        }
        EXPECT_TRUE(log.lines().empty()) << path;
        EXPECT_EQ(SqlitePreferenceStore(path).getInt("n", 0), 1);
        fs::path aside = path;
        aside += ".corrupt";
        EXPECT_FALSE(fs::exists(aside));
    }
}

TEST(SqlitePreferenceStore, FileHeldExclusivelyElsewhereIsNotMovedAside) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    {
        SqlitePreferenceStore store(path);
        store.setString("coins", "5");
        store.flush();
    }
    RawConnection other(path);
    // In write-ahead mode an exclusive transaction alone still lets others read. The exclusive
    // locking mode is what keeps the store from even reading the file, so it must be set before
    // the transaction begins.
    ASSERT_EQ(other.exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT * FROM text_values;"), SQLITE_OK);
    {
        LogCapture log;
        SqlitePreferenceStore store(path);
        EXPECT_FALSE(store.isOpen());
        EXPECT_TRUE(log.contains("in use"));
        store.setString("coins", "6");
        // A store that could not open still answers from memory, though its flush fails.
        EXPECT_EQ(store.getString("coins"), "6");
        EXPECT_FALSE(store.flush());
    }
    other.exec("COMMIT");
    EXPECT_FALSE(fs::exists(dir / "prefs.db.corrupt"));
}

TEST(SqlitePreferenceStore, UnusableLocationKeepsValuesInMemoryWithoutCrashing) {
    TempFolder dir;
    // A regular file stands where the parent folder should be, so that folder can be neither found
    // nor made.
    writeFile(dir / "file", "not a folder");
    LogCapture log;
    SqlitePreferenceStore store(dir / "file" / "prefs.db");
    EXPECT_FALSE(store.isOpen());
    EXPECT_FALSE(log.lines().empty());
    store.setString("a", "1");
    EXPECT_EQ(store.getString("a"), "1");
    // Opening has already logged something; clearing it makes the next check see the flush's own
    // line.
    log.clear();
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(log.contains("pending writes kept"));
    EXPECT_EQ(store.pendingCount(), 1u);
}

TEST(SqlitePreferenceStore, NativeIntegerOutside32BitsIsIgnoredWithALogLine) {
    TempFolder dir;
    const fs::path path = dir / "prefs.db";
    { SqlitePreferenceStore store(path); store.setInt("ok", 1); store.flush(); }
    {
        RawConnection db(path);
        // 9000000000 is above the 32-bit maximum of 2147483647. Cut to 32 bits it would read as
        // 410065408, so the value is dropped and the caller's default -7 comes back, while the
        // good row "ok" still loads.
        ASSERT_EQ(db.exec("INSERT INTO int_values VALUES('huge', 9000000000)"), SQLITE_OK);
    }
    LogCapture log;
    SqlitePreferenceStore store(path);
    EXPECT_TRUE(store.isOpen());
    EXPECT_EQ(store.getInt("huge", -7), -7);
    EXPECT_EQ(store.getInt("ok", 0), 1);
    EXPECT_TRUE(log.contains("\"huge\""));
}

} // namespace
} // namespace engine
