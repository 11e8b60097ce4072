#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/prefs/preference_store.hpp"
#include "engine/prefs/preference_values.hpp"

namespace engine {

// An in-memory store for tests. It keeps apart what has been flushed ("on disk": what a new
// process would read) from what is only pending, and can drop the pending writes to act out a
// crash.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    std::string getString(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    int getInt(std::string_view key, int defaultValue) const override;
    void setInt(std::string_view key, int value) override;
    bool hasKey(std::string_view key) const override;
    void deleteKey(std::string_view key) override;
    bool flush() override;
    // "the disk is full" from a failed flush until a flush succeeds.
    std::string saveProblem() const override { return flushFailed_ ? "the disk is full" : ""; }

    // Forgets every unflushed write, as a process killed before its flush would.
    void dropUnflushed();
    // The flushed state only; nullopt when the key has no such value there.
    std::optional<std::string> flushedString(std::string_view key) const;
    std::optional<int> flushedInt(std::string_view key) const;
    std::size_t pendingCount() const { return current_.pendingCount(); }
    // Successful flushes so far (a flush with nothing pending counts too).
    int flushCount() const { return flushCount_; }
    // While set, flush() fails as a full disk would: it logs and keeps the pending writes.
    void setFlushFails(bool fails) { flushFails_ = fails; }

private:
    PreferenceValues current_;
    std::map<std::string, std::string, std::less<>> flushedTexts_;
    std::map<std::string, int, std::less<>> flushedInts_;
    int flushCount_ = 0;
    bool flushFails_ = false;
    bool flushFailed_ = false;
};

} // namespace engine
