/*
 * Mirrors one SQLite file in values_: opening reads the rows into memory, getters and setters
 * touch memory only, and a flush writes the pending keys back in one transaction. open() tries
 * openStore() and, when the file is unusable but not locked, moves it aside and tries once more.
 * After open(), db_ and statements_ are either both set or both null; null means that the store
 * runs from memory and a flush with pending writes fails.
 */
#include "engine/prefs/sqlite_preference_store.hpp"

#include <climits>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.hpp"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Only another process holding the file waits this long; the game itself uses one connection.
constexpr int kBusyTimeoutMs = 250;

// Ties a statement to its scope, so that the early returns below cannot leak one.
struct StatementDeleter {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Filled by openStore() when it returns null; open() reads busy to decide whether the file may be
// renamed.
struct OpenFailure {
    std::string reason;
    // Locked by someone else: the file is fine and must not be moved aside.
    bool busy = false;
};

// Prefers the connection's message, which is more exact than the general text for the code. That
// text serves when there is no connection or it reports no error.
std::string describe(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
}

bool isBusy(int rc) {
    // Extended codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517 = 2 * 256
    // + 5, and 517 & 0xff gives 5, SQLITE_BUSY.
    int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

int prepare(sqlite3* db, const char* sql, Statement& out) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    out.reset(raw);
    return rc;
}

int queryInt(sqlite3* db, const char* sql, int& out) {
    Statement statement;
    int rc = prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    // The queries used here should give a row. Ending without one counts as corruption, so the
    // caller gets an error instead of an `out` that was not set.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    out = sqlite3_column_int(statement.get(), 0);
    return SQLITE_OK;
}

int queryText(sqlite3* db, const char* sql, std::string& out) {
    Statement statement;
    int rc = prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? SQLITE_CORRUPT : rc;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0));
    // A NULL column gives a null pointer, from which no std::string may be built.
    out = text ? text : "";
    return SQLITE_OK;
}

std::string columnBytes(sqlite3_stmt* statement, int column) {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
    // Asking for the length keeps bytes after an embedded zero. A zero-length value comes back as
    // a null pointer and becomes an empty string.
    int size = sqlite3_column_bytes(statement, column);
    return data ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

int loadValues(sqlite3* db, PreferenceValues& values) {
    Statement texts;
    int rc = prepare(db, "SELECT key, value FROM text_values", texts);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(texts.get())) == SQLITE_ROW)
        values.loadText(columnBytes(texts.get(), 0), columnBytes(texts.get(), 1));
    // The loop ends on any code but SQLITE_ROW; only SQLITE_DONE means that all rows were read.
    if (rc != SQLITE_DONE) return rc;

    Statement ints;
    rc = prepare(db, "SELECT key, value FROM int_values", ints);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(ints.get())) == SQLITE_ROW) {
        std::string key = columnBytes(ints.get(), 0);
        // Read as 64 bits so that a value out of range is noticed: 2147483648 is skipped here,
        // where sqlite3_column_int would cut it to -2147483648. A skipped row stays in the file,
        // and getInt() gives the caller's default for it.
        sqlite3_int64 value = sqlite3_column_int64(ints.get(), 1);
        if (sqlite3_column_type(ints.get(), 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            Log::warning("Preferences: native integer \"" + key + "\" is not a 32-bit integer; ignored");
            continue;
        }
        values.loadInt(key, static_cast<int>(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the file as a store of ours (creating the schema in an empty file) and reads every
// value. On failure the connection is closed and `values` left empty.
sqlite3* openStore(const fs::path& path, PreferenceValues& values, OpenFailure& failure) {
    sqlite3* db = nullptr;
    auto fail = [&](int rc, const std::string& what) -> sqlite3* {
        // rc is SQLITE_OK when the file is a sound database but not a store of ours.
        failure.reason = rc == SQLITE_OK ? what : what + " (" + describe(db, rc) + ")";
        // The report is complete before the connection is closed, since describe() reads its
        // message from it.
        failure.busy = isBusy(rc);
        // Leave a bad file as it is, for a look later: no checkpoint of its journal into it.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        // Rows loaded before the failure must not linger: both a second attempt and a run from
        // memory start empty.
        values.clear();
        return nullptr;
    };

    // A failed open usually still hands back a connection, and fail() closes that too.
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return fail(rc, "cannot open the file");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    int applicationId = 0;
    int objects = 0;
    // SQLite reads nothing from the file when it opens it. These queries are the first to do so,
    // and a file that is no database shows up here.
    if ((rc = queryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = queryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return fail(rc, "not a database");

    // Both are 0 for a new or empty file. An id of 0 with tables present is someone else's
    // database and ends in the last branch.
    if (applicationId == 0 && objects == 0) {
        // One transaction brings in the tables and the id together. If the process dies halfway,
        // the file still counts as empty and the next start creates them again.
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE text_values(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE int_values(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = " + std::to_string(SqlitePreferenceStore::kApplicationId) + ";"
            "PRAGMA user_version = " + std::to_string(SqlitePreferenceStore::kSchemaVersion) + ";"
            "COMMIT;";
        if ((rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, "cannot create the tables");
    } else if (applicationId == SqlitePreferenceStore::kApplicationId) {
        std::string check;
        if ((rc = queryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, "integrity check failed");
        // quick_check answers with the single row "ok" or with rows naming the damage, of which
        // queryText() keeps the first.
        if (check != "ok") return fail(SQLITE_OK, "damaged: " + check);
        int tables = 0;
        rc = queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('text_values', 'int_values')",
                      tables);
        if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
        if (tables != 2) return fail(SQLITE_OK, "tables missing");
    } else {
        return fail(SQLITE_OK, "a database of another program");
    }

    std::string mode;
    if ((rc = queryText(db, "PRAGMA journal_mode = WAL", mode)) != SQLITE_OK) return fail(rc, "cannot set the journal mode");
    if (mode != "wal") Log::warning("Preferences: " + path.string() + " runs in journal mode \"" + mode + "\", not WAL");
    // A flush is meant to survive a power cut, not only a crash of the game.
    if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return fail(rc, "cannot set the sync mode");

    if ((rc = loadValues(db, values)) != SQLITE_OK) return fail(rc, "cannot read the values");
    return db;
}

// open() tries the path again after Moved and NothingThere, but gives up after Failed, when the
// bad file may still be in the way.
enum class MoveResult { Moved, NothingThere, Failed };

// Renames the file (and its journal) with the ".corrupt" suffix, replacing an older corrupt
// copy; the shared-memory index is only a cache and is removed.
MoveResult moveAside(const fs::path& path, std::string& error) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link whose target is gone is still found and
    // renamed.
    if (!fs::exists(fs::symlink_status(path, ec))) return MoveResult::NothingThere;
    fs::path target = path;
    target += ".corrupt";
    // An error here is not looked at: the rename sets ec anew, and its result is the one that
    // counts.
    fs::remove_all(target, ec);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return MoveResult::Failed;
    }
    // The journal belongs to the bad file: it moves with it (the copy needs it to be read).
    for (const char* suffix : {"-wal", "-journal"}) {
        fs::path journal = path;
        journal += suffix;
        if (!fs::exists(fs::symlink_status(journal, ec))) continue;
        fs::path journalTarget = target;
        journalTarget += suffix;
        fs::remove_all(journalTarget, ec);
        fs::rename(journal, journalTarget, ec);
        // Under its old name the journal would sit beside the fresh file as if it belonged to it,
        // so one that cannot be moved is deleted.
        if (ec) fs::remove(journal, ec);
    }
    fs::path shm = path;
    shm += "-shm";
    fs::remove(shm, ec);
    return MoveResult::Moved;
}

} // namespace

// Prepared once per connection and reused by each flush, with one pair of statements per table.
struct SqlitePreferenceStore::Statements {
    Statement upsertText;
    Statement deleteText;
    Statement upsertInt;
    Statement deleteInt;
};

SqlitePreferenceStore::SqlitePreferenceStore(fs::path file) : path_(std::move(file)) { open(); }

SqlitePreferenceStore::~SqlitePreferenceStore() {
    // sqlite3_close_v2 puts off the real close while statements exist, so they are finalized
    // first.
    statements_.reset();
    sqlite3_close_v2(db_);
}

void SqlitePreferenceStore::open() {
    const std::string where = path_.string();
    std::error_code ec;
    // An error is left to openStore(), which then cannot create the file and reports that.
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);

    OpenFailure failure;
    db_ = openStore(path_, values_, failure);
    // Returns before moveAside(), as a rename would pull the file from under the process that uses
    // it. db_ stays null, so this run does not try the file again.
    if (!db_ && failure.busy) {
        Log::error("Preferences: " + where + " is in use by another process (" + failure.reason +
                   "); values of this run are kept in memory only");
        return;
    }
    if (!db_) {
        std::string error;
        switch (moveAside(path_, error)) {
        case MoveResult::Moved:
            Log::error("Preferences: " + where + " is not a usable store (" + failure.reason + "); renamed to " + where +
                       ".corrupt and starting a fresh store");
            break;
        case MoveResult::NothingThere:
            Log::error("Preferences: cannot create " + where + " (" + failure.reason + ")");
            break;
        case MoveResult::Failed:
            Log::error("Preferences: " + where + " is not a usable store (" + failure.reason +
                       ") and cannot be renamed (" + error + "); values of this run are kept in memory only");
            return;
        }
        // A second failure overwrites the first report, so the log line below names the latest
        // reason.
        db_ = openStore(path_, values_, failure);
        if (!db_) {
            Log::error("Preferences: cannot start a fresh store at " + where + " (" + failure.reason +
                       "); values of this run are kept in memory only");
            return;
        }
    }

    // commitPending() binds by these numbers: ?1 is the key and ?2 the value.
    statements_ = std::make_unique<Statements>();
    int rc = SQLITE_OK;
    if ((rc = prepare(db_, "INSERT OR REPLACE INTO text_values(key, value) VALUES(?1, ?2)", statements_->upsertText)) !=
            SQLITE_OK ||
        (rc = prepare(db_, "DELETE FROM text_values WHERE key = ?1", statements_->deleteText)) != SQLITE_OK ||
        (rc = prepare(db_, "INSERT OR REPLACE INTO int_values(key, value) VALUES(?1, ?2)", statements_->upsertInt)) !=
            SQLITE_OK ||
        (rc = prepare(db_, "DELETE FROM int_values WHERE key = ?1", statements_->deleteInt)) != SQLITE_OK) {
        Log::error("Preferences: cannot prepare the statements for " + where + " (" + describe(db_, rc) +
                   "); values of this run are kept in memory only");
        // Goes back to the state without a database but keeps values_: what was read from the file
        // can still be read in this run, while flushing pending writes fails.
        statements_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

std::string SqlitePreferenceStore::getString(std::string_view key) const {
    const std::string* value = values_.text(key);
    return value ? *value : std::string();
}

void SqlitePreferenceStore::setString(std::string_view key, std::string_view value) { values_.setText(key, value); }

int SqlitePreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return values_.integer(key).value_or(defaultValue);
}

void SqlitePreferenceStore::setInt(std::string_view key, int value) { values_.setInt(key, value); }

bool SqlitePreferenceStore::hasKey(std::string_view key) const { return values_.has(key); }

void SqlitePreferenceStore::deleteKey(std::string_view key) { values_.erase(key); }

bool SqlitePreferenceStore::flush() {
    // With nothing pending a flush succeeds even when no database is open.
    if (!values_.hasPending()) return true;
    if (!db_) {
        Log::error("Preferences: flush failed, no database is open; " + std::to_string(values_.pendingCount()) +
                   " pending writes kept in memory");
        return false;
    }
    if (!commitPending()) return false;
    // Only after the commit: clearing the marks earlier would lose the writes if it failed.
    values_.markFlushed();
    return true;
}

// Runs one upsert or delete per marked key inside a single transaction. The marks are left alone,
// so after false the next flush repeats the whole set.
bool SqlitePreferenceStore::commitPending() {
    auto bindKey = [](sqlite3_stmt* statement, std::string_view key) {
        // SQLITE_STATIC makes no copy: the bytes belong to values_, which does not change before
        // finish() has run the statement and cleared the binding.
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    };
    // Resets and unbinds after a failure too, so that the statement is ready for the next key or
    // flush. Deleting a key that the table lacks also ends in SQLITE_DONE and is a success.
    auto finish = [](sqlite3_stmt* statement, int rc) {
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };

    // IMMEDIATE asks for the write lock now, so a lock held by another process fails here, after
    // the busy timeout, and not halfway through the rows.
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        ok = values_.visitPending(
            [&](std::string_view key, const std::string* value) {
                // After setInt("coins", 5) only upsertInt runs for the key. After
                // deleteKey("coins") both visitors get nullptr, so deleteText and deleteInt run.
                sqlite3_stmt* statement = value ? statements_->upsertText.get() : statements_->deleteText.get();
                rc = bindKey(statement, key);
                if (rc == SQLITE_OK && value)
                    rc = sqlite3_bind_text64(statement, 2, value->data(), value->size(), SQLITE_STATIC, SQLITE_UTF8);
                return finish(statement, rc);
            },
            [&](std::string_view key, const int* value) {
                sqlite3_stmt* statement = value ? statements_->upsertInt.get() : statements_->deleteInt.get();
                rc = bindKey(statement, key);
                if (rc == SQLITE_OK && value) rc = sqlite3_bind_int(statement, 2, *value);
                return finish(statement, rc);
            });
        // Reached with ok still true only when each key was written; the commit itself can fail as
        // well, on a full disk for example.
        if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok) {
        // Logged before the ROLLBACK, which would replace the connection's error with its own
        // result.
        Log::error("Preferences: flush of " + path_.string() + " failed (" + describe(db_, sqlite3_errcode(db_)) + "); " +
                   std::to_string(values_.pendingCount()) + " pending writes kept");
        // Autocommit is on again when BEGIN failed or SQLite has already rolled back by itself; a
        // ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

} // namespace engine
