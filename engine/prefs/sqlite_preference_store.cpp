#include "engine/prefs/sqlite_preference_store.hpp"

#include <fcntl.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <system_error>

#include <sqlite3.h>

#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"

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

struct OpenFailure {
    std::string reason; // for the log
    int rc = SQLITE_OK; // extended result code
    int systemError = 0;
    // The file itself is bad (SQLite says so, or it is not a store of ours): it may be moved aside.
    bool damaged = false;
};

enum class OpenMode {
    ReadWrite, // creating the file and its schema when needed
    ReadOnly,
    // Read-only with no journal or shared-memory file at all, for a folder where they cannot be
    // made; only used when there is no journal holding flushed writes.
    Immutable,
};

bool isDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Why the file cannot be written, in the player's words.
std::string playerCause(int rc, int systemError) {
    const int primary = rc & 0xff;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG)
        return "the disk is full";
    if (systemError == EMFILE || systemError == ENFILE) return "too many files are open";
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return "the profile is in use by another process";
    if (systemError == EROFS || primary == SQLITE_READONLY) return "the data folder is read-only";
    if (systemError == EACCES || systemError == EPERM || primary == SQLITE_PERM)
        return "no permission for the data folder";
    return "the disk cannot be written";
}

std::string causeOf(const OpenFailure& failure) { return playerCause(failure.rc, failure.systemError); }

// The file name as an SQLite URI ("file:" with %, ? and # escaped).
std::string uriOf(const fs::path& path, const char* query) {
    std::string uri = "file:";
    for (char c : path.string()) {
        if (c == '%' || c == '?' || c == '#') {
            static const char digits[] = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 0xF];
        } else {
            uri += c;
        }
    }
    return uri + query;
}

bool hasContent(const fs::path& path) {
    std::error_code ec;
    const auto size = fs::file_size(path, ec);
    return !ec && size > 0;
}

fs::path withSuffix(const fs::path& path, const std::string& suffix) {
    fs::path out = path;
    out += suffix;
    return out;
}

// Prefers the connection's message, which is more exact than the general text for the code. That
// text serves when there is no connection or it reports no error.
std::string describe(sqlite3* db, int rc) {
    if (db && sqlite3_errcode(db) != SQLITE_OK) return sqlite3_errmsg(db);
    return sqlite3_errstr(rc);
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
    while ((rc = sqlite3_step(texts.get())) == SQLITE_ROW) {
        std::string key = columnBytes(texts.get(), 0), value = columnBytes(texts.get(), 1);
        // Text is UTF-8 everywhere: a bad byte written by something else reads as U+FFFD.
        if (!Utf8::isValid(key) || !Utf8::isValid(value)) {
            key = Utf8::repaired(key);
            value = Utf8::repaired(value);
            Log::warning("Preferences: the text of " + Log::quoted(key) + " is not UTF-8; its bad bytes read as U+FFFD");
        }
        values.loadText(key, std::move(value));
    }
    if (rc != SQLITE_DONE) return rc;

    Statement ints;
    rc = prepare(db, "SELECT key, value FROM int_values", ints);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(ints.get())) == SQLITE_ROW) {
        std::string key = columnBytes(ints.get(), 0);
        sqlite3_int64 value = sqlite3_column_int64(ints.get(), 1);
        if (sqlite3_column_type(ints.get(), 1) != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
            Log::warning("Preferences: native integer " + Log::quoted(key) + " is not a 32-bit integer; ignored");
            continue;
        }
        values.loadInt(key, static_cast<int>(value));
    }
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Opens the file as a store of ours (in ReadWrite mode creating the schema in an empty file) and
// reads every value. On failure the connection is closed and `values` left empty.
sqlite3* openStore(const fs::path& path, OpenMode mode, PreferenceValues& values, OpenFailure& failure) {
    sqlite3* db = nullptr;
    auto fail = [&](int rc, const std::string& what) -> sqlite3* {
        // rc is SQLITE_OK when the file is a sound database but not a store of ours.
        failure.rc = db && rc != SQLITE_OK ? sqlite3_extended_errcode(db) : rc;
        failure.systemError = db && rc != SQLITE_OK ? sqlite3_system_errno(db) : 0;
        failure.reason = rc == SQLITE_OK ? what : what + " (" + describe(db, rc) + ")";
        if (failure.systemError != 0) failure.reason += ": " + std::string(std::strerror(failure.systemError));
        failure.damaged = rc == SQLITE_OK || isDamage(rc);
        // Leave a bad file as it is, for a look later: no checkpoint of its journal into it.
        if (db) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_close_v2(db);
        values.clear();
        return nullptr;
    };

    int rc = SQLITE_OK;
    switch (mode) {
    case OpenMode::ReadWrite:
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        break;
    case OpenMode::ReadOnly:
        rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        break;
    case OpenMode::Immutable:
        rc = sqlite3_open_v2(uriOf(path, "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        break;
    }
    if (rc != SQLITE_OK) return fail(rc, "cannot open the file");
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // SQLite opens a file it may not write read-only without a word: that is no store to write to.
    if (mode == OpenMode::ReadWrite && sqlite3_db_readonly(db, "main") == 1)
        return fail(SQLITE_READONLY, "the file is read-only");

    int applicationId = 0;
    int objects = 0;
    if ((rc = queryInt(db, "PRAGMA application_id", applicationId)) != SQLITE_OK ||
        (rc = queryInt(db, "SELECT count(*) FROM sqlite_master", objects)) != SQLITE_OK)
        return fail(rc, "cannot start reading");

    const bool empty = applicationId == 0 && objects == 0;
    if (empty) {
        // An empty file: nothing to read, and in ReadWrite mode the schema to make.
        if (mode != OpenMode::ReadWrite) return db;
        // Its switch to WAL below then writes the one header page straight to the file, with no
        // rollback journal to create, sync and delete: a cut there loses no value, and the
        // tables go into the new WAL atomically.
        std::string journal;
        if ((rc = queryText(db, "PRAGMA journal_mode = OFF", journal)) != SQLITE_OK)
            return fail(rc, "cannot set the journal mode");
    } else if (applicationId == SqlitePreferenceStore::kApplicationId) {
        std::string check;
        if ((rc = queryText(db, "PRAGMA quick_check", check)) != SQLITE_OK) return fail(rc, "integrity check failed");
        if (check != "ok") return fail(SQLITE_OK, "damaged: " + Log::quoted(check));
        int tables = 0;
        rc = queryInt(db, "SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN ('text_values', 'int_values')",
                      tables);
        if (rc != SQLITE_OK) return fail(rc, "cannot read the schema");
        if (tables != 2) return fail(SQLITE_OK, "tables missing");
    } else {
        return fail(SQLITE_OK, "a database of another program");
    }

    if (mode == OpenMode::ReadWrite) {
        std::string journal;
        if ((rc = queryText(db, "PRAGMA journal_mode = WAL", journal)) != SQLITE_OK)
            return fail(rc, "cannot set the journal mode");
        // Where WAL cannot be had, an empty file goes back to a rollback journal.
        if (empty && journal != "wal" && (rc = queryText(db, "PRAGMA journal_mode = DELETE", journal)) != SQLITE_OK)
            return fail(rc, "cannot set the journal mode");
        if (journal != "wal")
            Log::warning("Preferences: " + path.string() + " runs in journal mode \"" + journal + "\", not WAL");
        // A flush is meant to survive a power cut, not only a crash of the game.
        if ((rc = sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, "cannot set the sync mode");
        const std::string create =
            "BEGIN IMMEDIATE;"
            "CREATE TABLE text_values(key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
            "CREATE TABLE int_values(key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;"
            "PRAGMA application_id = " + std::to_string(SqlitePreferenceStore::kApplicationId) + ";"
            "PRAGMA user_version = " + std::to_string(SqlitePreferenceStore::kSchemaVersion) + ";"
            "COMMIT;";
        if (empty && (rc = sqlite3_exec(db, create.c_str(), nullptr, nullptr, nullptr)) != SQLITE_OK)
            return fail(rc, "cannot create the tables");
    }

    if ((rc = loadValues(db, values)) != SQLITE_OK) return fail(rc, "cannot read the values");
    return db;
}

// Reads the store of a folder it cannot be written in: normally, or, when SQLite cannot make the
// journal's shared-memory file there and no journal holds flushed writes, as an unchanging file.
sqlite3* openReadOnly(const fs::path& path, PreferenceValues& values, OpenFailure& failure) {
    if (sqlite3* db = openStore(path, OpenMode::ReadOnly, values, failure)) return db;
    if (failure.damaged || hasContent(withSuffix(path, "-wal"))) return nullptr;
    OpenFailure second;
    if (sqlite3* db = openStore(path, OpenMode::Immutable, values, second)) return db;
    return nullptr;
}

// rename() that fails rather than replace the target.
bool renameNoReplace(const fs::path& from, const fs::path& to, std::string& error) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EINVAL) {
        // A file system without RENAME_NOREPLACE: the caller has checked that the target is free.
        std::error_code ec;
        if (!fs::exists(fs::symlink_status(to, ec))) {
            fs::rename(from, to, ec);
            if (!ec) return true;
            error = ec.message();
            return false;
        }
        errno = EEXIST;
    }
    error = std::strerror(errno);
    return false;
}

// open() tries the path again after Moved and NothingThere, but gives up after Failed, when the
// bad file may still be in the way.
enum class MoveResult { Moved, NothingThere, Failed };

// Renames the file (and its journal) to the first free name of ".corrupt", ".corrupt.1", ...,
// never over an older copy; the shared-memory index is only a cache and is removed.
MoveResult moveAside(const fs::path& path, fs::path& target, std::string& error) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return MoveResult::NothingThere;
    constexpr int kMaxCopies = 1000;
    bool moved = false;
    for (int n = 0; n < kMaxCopies && !moved; ++n) {
        target = withSuffix(path, n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n));
        const bool taken = fs::exists(fs::symlink_status(target, ec)) ||
                           fs::exists(fs::symlink_status(withSuffix(target, "-wal"), ec)) ||
                           fs::exists(fs::symlink_status(withSuffix(target, "-journal"), ec));
        if (taken) continue;
        moved = renameNoReplace(path, target, error);
        if (!moved && errno != EEXIST) return MoveResult::Failed;
    }
    if (!moved) {
        if (error.empty()) error = "no free name for the copy";
        return MoveResult::Failed;
    }
    // The journal belongs to the bad file: it moves with it (the copy needs it to be read).
    for (const char* suffix : {"-wal", "-journal"}) {
        const fs::path journal = withSuffix(path, suffix);
        if (!fs::exists(fs::symlink_status(journal, ec))) continue;
        std::string journalError;
        // Never left beside the fresh store, which would replay it.
        if (!renameNoReplace(journal, withSuffix(target, suffix), journalError)) fs::remove(journal, ec);
    }
    fs::remove(withSuffix(path, "-shm"), ec);
    return MoveResult::Moved;
}

// False only when the path surely holds nothing (no file, or a folder on the way that is missing).
bool mayHoldAProfile(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    if (status.type() == fs::file_type::not_found) return false;
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return true;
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
    if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);

    OpenFailure failure;
    db_ = openStore(path_, OpenMode::ReadWrite, values_, failure);
    if (!db_ && failure.damaged) {
        fs::path target;
        std::string error;
        switch (moveAside(path_, target, error)) {
        case MoveResult::Moved:
            Log::error("Preferences: " + where + " is not a usable store (" + failure.reason + "); renamed to " +
                       target.string() + " and starting a fresh store");
            db_ = openStore(path_, OpenMode::ReadWrite, values_, failure);
            break;
        case MoveResult::NothingThere: break;
        case MoveResult::Failed:
            Log::error("Preferences: " + where + " is not a usable store (" + failure.reason +
                       ") and cannot be renamed (" + error + "); it is left as it is and this run's progress is kept in memory only");
            unread_ = true;
            problem_ = "the profile file is damaged";
            return;
        }
    }
    if (db_) {
        if (!prepareStatements()) problem_ = "the disk cannot be written";
        return;
    }

    // Not the file's fault: it stays where it is, untouched.
    problem_ = causeOf(failure);
    if (!mayHoldAProfile(path_)) {
        Log::error("Preferences: cannot create " + where + ": " + problem_ + " (" + failure.reason +
                   "); this run's progress is kept in memory and saved as soon as it can be");
        return;
    }
    OpenFailure readFailure;
    if (sqlite3* db = openReadOnly(path_, values_, readFailure)) {
        sqlite3_close_v2(db);
        Log::error("Preferences: cannot write " + where + ": " + problem_ + " (" + failure.reason +
                   "); the profile is read from it and this run's progress is kept in memory until it can be saved");
        return;
    }
    unread_ = true;
    Log::error("Preferences: cannot read " + where + ": " + problem_ + " (" + failure.reason + "; read-only: " +
               readFailure.reason + "); the file is left as it is and this run's progress is kept in memory only");
}

bool SqlitePreferenceStore::reopen() {
    PreferenceValues onDisk; // already in memory, with this run's writes on top
    OpenFailure failure;
    db_ = openStore(path_, OpenMode::ReadWrite, onDisk, failure);
    if (!db_) {
        problem_ = causeOf(failure);
        Log::error("Preferences: flush of " + path_.string() + " failed: " + problem_ + " (" + failure.reason + "); " +
                   std::to_string(values_.pendingCount()) + " pending writes kept");
        return false;
    }
    return prepareStatements();
}

bool SqlitePreferenceStore::prepareStatements() {
    statements_ = std::make_unique<Statements>();
    int rc = SQLITE_OK;
    if ((rc = prepare(db_, "INSERT OR REPLACE INTO text_values(key, value) VALUES(?1, ?2)", statements_->upsertText)) !=
            SQLITE_OK ||
        (rc = prepare(db_, "DELETE FROM text_values WHERE key = ?1", statements_->deleteText)) != SQLITE_OK ||
        (rc = prepare(db_, "INSERT OR REPLACE INTO int_values(key, value) VALUES(?1, ?2)", statements_->upsertInt)) !=
            SQLITE_OK ||
        (rc = prepare(db_, "DELETE FROM int_values WHERE key = ?1", statements_->deleteInt)) != SQLITE_OK) {
        Log::error("Preferences: cannot prepare the statements for " + path_.string() + " (" + describe(db_, rc) +
                   "); values of this run are kept in memory only");
        statements_.reset();
        sqlite3_close_v2(db_);
        db_ = nullptr;
        return false;
    }
    return true;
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
    if (!values_.hasPending()) return true;
    if (unread_) {
        Log::error("Preferences: flush of " + path_.string() + " skipped: the profile there could not be read and is not written over; " +
                   std::to_string(values_.pendingCount()) + " pending writes kept in memory");
        return false;
    }
    if (!db_ && !reopen()) return false;
    if (!commitPending()) return false;
    values_.markFlushed();
    if (!problem_.empty()) {
        Log::info("Preferences: " + path_.string() + " is written again; everything kept in memory is saved");
        problem_.clear();
    }
    return true;
}

bool SqlitePreferenceStore::commitPending() {
    auto bindKey = [](sqlite3_stmt* statement, std::string_view key) {
        return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    };
    auto finish = [](sqlite3_stmt* statement, int rc) {
        if (rc == SQLITE_OK) rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
        return rc == SQLITE_DONE;
    };

    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    bool ok = rc == SQLITE_OK;
    if (ok) {
        ok = values_.visitPending(
            [&](std::string_view key, const std::string* value) {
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
        if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    if (!ok) {
        const int code = sqlite3_extended_errcode(db_);
        problem_ = playerCause(code, sqlite3_system_errno(db_));
        Log::error("Preferences: flush of " + path_.string() + " failed: " + problem_ + " (" + describe(db_, code) + "); " +
                   std::to_string(values_.pendingCount()) + " pending writes kept");
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    return ok;
}

} // namespace engine
