#pragma once

#include <filesystem>
#include <memory>

#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/preference_values.hpp"

struct sqlite3;

namespace engine {

// The program's preference store: one SQLite file in WAL mode. Every value is read into memory
// when the store opens; writes stay in memory until flush(), which commits all of them in one
// transaction. A file that cannot be opened or is not a store of ours is renamed with the suffix
// ".corrupt" (its "-wal" file with it) and a fresh store is started in its place.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // Opens or creates the file, creating its folder if needed. Never throws: when no database can
    // be used at all, values live in memory only and every flush fails (logged).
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

    const std::filesystem::path& path() const { return path_; }
    // False when no database could be opened (values are then kept in memory only).
    bool isOpen() const { return db_ != nullptr; }
    std::size_t pendingCount() const { return values_.pendingCount(); }

    // Marks a file as ours; a database with another id is not taken for a store.
    static constexpr int kApplicationId = 0x56544C50; // "VTLP"
    static constexpr int kSchemaVersion = 1;

private:
    struct Statements;

    void open();
    bool commitPending();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    PreferenceValues values_;
};

} // namespace engine
