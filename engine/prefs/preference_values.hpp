#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace engine {

// The values a store shows the game: what was read from storage with every unflushed write on
// top, plus the keys those writes touched. Text values and native integers are kept apart per key.
// Only a key's latest write matters to a flush, because a flush commits all of them at once.
class PreferenceValues {
public:
    using TextVisitor = std::function<bool(std::string_view key, const std::string* value)>;
    using IntVisitor = std::function<bool(std::string_view key, const int* value)>;

    const std::string* text(std::string_view key) const;
    std::optional<int> integer(std::string_view key) const;
    bool has(std::string_view key) const;

    void setText(std::string_view key, std::string_view value);
    void setInt(std::string_view key, int value);
    // Removes both the text and the native integer of the key.
    void erase(std::string_view key);

    // Values as they are in storage: not pending.
    void loadText(std::string_view key, std::string value);
    void loadInt(std::string_view key, int value);

    bool hasPending() const { return !dirtyTexts_.empty() || !dirtyInts_.empty(); }
    std::size_t pendingCount() const { return dirtyTexts_.size() + dirtyInts_.size(); }
    // Visits every touched key with its current value (nullptr: the key was deleted). Stops and
    // returns false as soon as a visitor does.
    bool visitPending(const TextVisitor& onText, const IntVisitor& onInt) const;
    void markFlushed();
    void clear();

private:
    using Less = std::less<>;
    std::map<std::string, std::string, Less> texts_;
    std::map<std::string, int, Less> ints_;
    std::set<std::string, Less> dirtyTexts_;
    std::set<std::string, Less> dirtyInts_;
};

} // namespace engine
