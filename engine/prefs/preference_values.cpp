/*
 * Keeps current values in two maps and the keys touched since the last flush in two sets, apart
 * for text and integers. Setters and erase() update a map and mark the key; visitPending() looks
 * up what each marked key holds now, and markFlushed() drops the marks.
 */
#include "engine/prefs/preference_values.hpp"

namespace engine {

// The pointer aims into the map: erasing the key or clear() leaves it dangling.
const std::string* PreferenceValues::text(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::optional<int> PreferenceValues::integer(std::string_view key) const {
    auto it = ints_.find(key);
    if (it == ints_.end()) return std::nullopt;
    return it->second;
}

bool PreferenceValues::has(std::string_view key) const { return texts_.contains(key) || ints_.contains(key); }

// Writing the value a key already holds leaves it clean: screens that write their state every
// frame must not make every flush a write.
void PreferenceValues::setText(std::string_view key, std::string_view value) {
    if (auto it = texts_.find(key); it != texts_.end() && it->second == value) return;
    texts_.insert_or_assign(std::string(key), std::string(value));
    dirtyTexts_.emplace(key);
}

void PreferenceValues::setInt(std::string_view key, int value) {
    // Compares with memory, not storage: over a loaded 5, setting 7 and then 5 leaves the key
    // marked, so 5 is written again.
    if (auto it = ints_.find(key); it != ints_.end() && it->second == value) return;
    ints_.insert_or_assign(std::string(key), value);
    dirtyInts_.emplace(key);
}

void PreferenceValues::erase(std::string_view key) {
    if (auto it = texts_.find(key); it != texts_.end()) texts_.erase(it);
    if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
    // Marked even when absent here: storage may hold the key from an earlier failed read.
    dirtyTexts_.emplace(key);
    dirtyInts_.emplace(key);
}

void PreferenceValues::loadText(std::string_view key, std::string value) {
    texts_.insert_or_assign(std::string(key), std::move(value));
}

void PreferenceValues::loadInt(std::string_view key, int value) { ints_.insert_or_assign(std::string(key), value); }

bool PreferenceValues::visitPending(const TextVisitor& onText, const IntVisitor& onInt) const {
    for (const auto& key : dirtyTexts_)
        if (!onText(key, text(key))) return false;
    for (const auto& key : dirtyInts_) {
        auto it = ints_.find(key);
        if (!onInt(key, it == ints_.end() ? nullptr : &it->second)) return false;
    }
    return true;
}

// Call only after the commit succeeded: a deleted key's mark is its sole trace here, and dropping
// it early would leave the row in storage.
void PreferenceValues::markFlushed() {
    dirtyTexts_.clear();
    dirtyInts_.clear();
}

void PreferenceValues::clear() {
    texts_.clear();
    ints_.clear();
    markFlushed();
}

} // namespace engine
