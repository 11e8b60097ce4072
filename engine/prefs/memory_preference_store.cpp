/*
 * Keeps live values in current_ and a second copy, in two maps, of what the last successful flush
 * left. Reads and writes go to current_ alone; flush() carries its pending changes into the maps,
 * and dropUnflushed() rebuilds current_ from them.
 */
#include "engine/prefs/memory_preference_store.hpp"

#include "engine/core/log.hpp"

namespace engine {

// A missing string and a stored empty one both read as empty.
std::string MemoryPreferenceStore::getString(std::string_view key) const {
    const std::string* value = current_.text(key);
    return value ? *value : std::string();
}

void MemoryPreferenceStore::setString(std::string_view key, std::string_view value) { current_.setText(key, value); }

int MemoryPreferenceStore::getInt(std::string_view key, int defaultValue) const {
    return current_.integer(key).value_or(defaultValue);
}

void MemoryPreferenceStore::setInt(std::string_view key, int value) { current_.setInt(key, value); }

bool MemoryPreferenceStore::hasKey(std::string_view key) const { return current_.has(key); }

void MemoryPreferenceStore::deleteKey(std::string_view key) { current_.erase(key); }

bool MemoryPreferenceStore::flush() {
    // Records the outcome of this flush for saveProblem(), so calling setFlushFails(false) does
    // not clear the problem until another flush runs.
    flushFailed_ = flushFails_;
    if (flushFails_) {
        Log::error("Preferences: flush failed (simulated); " + std::to_string(current_.pendingCount()) +
                   " pending writes kept");
        return false;
    }
    // The visitors receive a null value for a key whose flushed entry has to go; a key that was
    // never flushed then needs no action.
    current_.visitPending(
        [this](std::string_view key, const std::string* value) {
            auto it = flushedTexts_.find(key);
            if (value)
                flushedTexts_.insert_or_assign(std::string(key), *value);
            else if (it != flushedTexts_.end())
                flushedTexts_.erase(it);
            return true;
        },
        [this](std::string_view key, const int* value) {
            auto it = flushedInts_.find(key);
            if (value)
                flushedInts_.insert_or_assign(std::string(key), *value);
            else if (it != flushedInts_.end())
                flushedInts_.erase(it);
            return true;
        });
    // Comes after the visit, which needs the pending changes still listed.
    current_.markFlushed();
    ++flushCount_;
    return true;
}

void MemoryPreferenceStore::dropUnflushed() {
    // Clearing first removes keys added since the last flush, which the two loops would not
    // overwrite.
    current_.clear();
    for (const auto& [key, value] : flushedTexts_) current_.loadText(key, value);
    for (const auto& [key, value] : flushedInts_) current_.loadInt(key, value);
}

std::optional<std::string> MemoryPreferenceStore::flushedString(std::string_view key) const {
    auto it = flushedTexts_.find(key);
    if (it == flushedTexts_.end()) return std::nullopt;
    return it->second;
}

std::optional<int> MemoryPreferenceStore::flushedInt(std::string_view key) const {
    auto it = flushedInts_.find(key);
    if (it == flushedInts_.end()) return std::nullopt;
    return it->second;
}

} // namespace engine
