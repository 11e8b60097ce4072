#pragma once

#include <string>
#include <string_view>

namespace engine {

// The persistent key-value preference store: text values and, apart from them, native integers
// per key. Writes take effect in memory at once and reach permanent storage only on flush().
class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    // Absent key reads as empty text.
    virtual std::string getString(std::string_view key) const = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    // Native integers live apart from text values under the same key space.
    virtual int getInt(std::string_view key, int defaultValue) const = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual bool hasKey(std::string_view key) const = 0;
    virtual void deleteKey(std::string_view key) = 0;
    // Makes every write so far permanent, all or nothing. Returns false (and logs) on failure;
    // the unflushed writes are kept for the next try.
    virtual bool flush() = 0;
    // Why this run's progress is not reaching permanent storage, in a few words for the player
    // ("the disk is full"); empty while it is.
    virtual std::string saveProblem() const { return {}; }
};

// The process's store, used by the game's profile layer. The program installs the SQLite store
// at start-up; tests install an in-memory one.
class Preferences {
public:
    static PreferenceStore& store();
    // Installs a store (not owned); nullptr restores the built-in in-memory fallback.
    static void install(PreferenceStore* store);
};

} // namespace engine
