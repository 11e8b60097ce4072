#pragma once

#include <string>
#include <string_view>

namespace vantorel {

// Base of every profile store: one typed value under a key of the preference store, written as
// text in one fixed, locale-free form. Getters never fail: absent or unreadable text reads as
// 0, false, 0.0 or empty text. Setters write through in memory and never flush.
class Profile {
public:
    static constexpr std::string_view FIRST_TIME_TAG = "isFirstTime";

    virtual ~Profile() = default;

    virtual void saveDefaultValue() = 0;
    virtual void load() = 0;

    bool getBool(std::string_view tag) const;
    void setBool(std::string_view tag, bool value);
    int getInt(std::string_view tag) const;
    void setInt(std::string_view tag, int value);
    float getFloat(std::string_view tag) const;
    void setFloat(std::string_view tag, float value);
    std::string getString(std::string_view tag) const;
    void setString(std::string_view tag, std::string_view value);

    // The native-integer first-run marker: true exactly when it is absent or 1.
    static bool isFirstTime();
    // Writes the marker (1 or 0), then flushes the store.
    static void saveFirstTime(bool isFirstTime);
};

} // namespace vantorel
