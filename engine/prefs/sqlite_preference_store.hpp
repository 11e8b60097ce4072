#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/preference_values.hpp"

struct sqlite3;

namespace engine {

// The program's preference store: one SQLite file in WAL mode. Every value is read into memory
// when the store opens; writes stay in memory until flush(), which commits all of them in one
// transaction.
//
// Only a file SQLite reports as damaged or not a database, or a database that is not a store of
// ours, is moved aside (to "<file>.corrupt", then ".corrupt.1", ... never over an older copy) for
// a fresh store. Any other failure (no space, no permission, a read-only folder, no file handles,
// an I/O error) leaves the file as it is: its values are read read-only when they can be, this
// run's writes are kept in memory and every flush tries again to write them, and saveProblem()
// tells why progress is not being saved. A file that could not be read at all is never written in
// that run, so a fresh profile can never land on top of the player's.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the file, creating its folder if needed. Never throws.
    explicit SqlitePreferenceStore(std::filesystem::path file);
    // Closes the file. Unflushed writes are dropped: the program flushes when it quits.
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    bool flush() override;
    std::string saveProblem() const override { return problem_; }

    const std::filesystem::path& path() const { return path_; }
    // True while the file is open for writing.
    bool isOpen() const { return db_ != nullptr; }
    std::size_t pendingCount() const { return values_.pendingCount(); }

    // Marks a file as ours; a database with another id is not taken for a store.
    static constexpr int kApplicationId = 0x56544C50; // "VTLP"
    static constexpr int kSchemaVersion = 1;

private:
    struct Statements;

    void open();
    // Opens the file for writing again after a failure; the values in memory stay as they are.
    bool reopen();
    bool prepareStatements();
    bool commitPending();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    PreferenceValues values_;
    // A profile on disk this run could not read: it is left alone until the next start.
    bool unread_ = false;
    std::string problem_;
};

} // namespace engine
