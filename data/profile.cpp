/*
 * Turns typed profile values into text and keeps them in the preference store with both key and
 * value encrypted. The getters share one helper that decrypts, and numbers and booleans fall back
 * to zero or false when the text does not parse; the setters share the opposite helper. The
 * first-run marker bypasses both and is stored as a plain integer under its plain tag.
 */
#include "data/profile.hpp"

#include "data/data_encryption.hpp"
#include "data/value_text.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

// The lookup relies on Encrypt giving the same result for a tag as when the value was written.
std::string readText(std::string_view tag) {
    return DataEncryption::Decrypt(engine::Preferences::store().getString(DataEncryption::Encrypt(tag)));
}

void writeText(std::string_view tag, std::string_view text) {
    engine::Preferences::store().setString(DataEncryption::Encrypt(tag), DataEncryption::Encrypt(text));
}

} // namespace

bool Profile::getBool(std::string_view tag) const { return ValueText::toBool(readText(tag)).value_or(false); }

void Profile::setBool(std::string_view tag, bool value) { writeText(tag, ValueText::fromBool(value)); }

int Profile::getInt(std::string_view tag) const { return ValueText::toInt(readText(tag)).value_or(0); }

void Profile::setInt(std::string_view tag, int value) { writeText(tag, ValueText::fromInt(value)); }

float Profile::getFloat(std::string_view tag) const { return ValueText::toFloat(readText(tag)).value_or(0.0f); }

void Profile::setFloat(std::string_view tag, float value) { writeText(tag, ValueText::fromFloat(value)); }

std::string Profile::getString(std::string_view tag) const { return readText(tag); }

void Profile::setString(std::string_view tag, std::string_view value) { writeText(tag, value); }

bool Profile::isFirstTime() { return engine::Preferences::store().getInt(FIRST_TIME_TAG, 1) == 1; }

void Profile::saveFirstTime(bool isFirstTime) {
    auto& store = engine::Preferences::store();
    store.setInt(FIRST_TIME_TAG, isFirstTime ? 1 : 0);
    store.flush();
}

} // namespace vantorel
