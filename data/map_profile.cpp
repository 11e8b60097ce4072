/*
 * Converts one career level's progress to JSON text and back and keeps it under that level's key.
 * Each setter changes one field and then saves the complete record. A load that gets no record
 * from fromText resets the fields to zero and stores that result.
 */
#include "data/map_profile.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "data/value_text.hpp"
#include "engine/core/log.hpp"

namespace vantorel {

void MapProfileData::saveDefaultValue() { *this = MapProfileData{}; }

std::string MapProfileData::toText() const {
    nlohmann::ordered_json j;
    j["m"] = m;
    j["f"] = f;
    j["s"] = s;
    return j.dump();
}

std::optional<MapProfileData> MapProfileData::fromText(std::string_view text) {
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    // Filled as a local, so a failure part-way through the members returns no half-read record.
    MapProfileData d;
    if (!ValueText::readMember(j, "m", d.m) || !ValueText::readMember(j, "f", d.f) || !ValueText::readMember(j, "s", d.s))
        return std::nullopt;
    return d;
}

void MapProfile::MainMission(int value) { mapProfileData.m = value; save(); }
// Written as exactly 1 or 0 because the getter compares with 1; any other stored number would read
// as not done.
void MapProfile::FirstMission(bool value) { mapProfileData.f = value ? 1 : 0; save(); }
void MapProfile::SecondMission(bool value) { mapProfileData.s = value ? 1 : 0; save(); }

std::string MapProfile::key() const { return std::string(MAP_TAG) + ValueText::fromInt(ID); }

void MapProfile::save() {
    std::string text;
    // The text is built in full before the store is touched, so a throw here leaves the key with
    // its previous text.
    try {
        text = mapProfileData.toText();
    } catch (const std::exception& e) {
        engine::Log::error("Level record " + key() + " could not be written: " + e.what());
        return;
    }
    setString(key(), text);
}

void MapProfile::saveDefaultValue() {
    mapProfileData.saveDefaultValue();
    save();
}

void MapProfile::load() {
    auto text = getString(key());
    if (auto data = MapProfileData::fromText(text)) {
        mapProfileData = *data;
        return;
    }
    engine::Log::error("Level record " + key() + (text.empty() ? " is missing" : " is unreadable: " + engine::Log::quoted(text)) +
                       "; reset to its first-run values");
    saveDefaultValue();
}

} // namespace vantorel
