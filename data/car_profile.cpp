/*
 * Turns one car's record into JSON text and back and keeps it in the store under the car's own
 * key. Property setters change a field in memory and then pass the whole record through save(),
 * while boughtColor only changes the mask. load() runs the stored text through fromText and falls
 * back to saveDefaultValue() when that yields nothing.
 */
#include "data/car_profile.hpp"

#include <exception>

#include <nlohmann/json.hpp>

#include "data/value_text.hpp"
#include "engine/core/log.hpp"

namespace vantorel {

// Assigning a fresh object first clears the other fields, bc included, so a reused record keeps
// none of its old state.
void CarProfileData::saveDefaultValue(int carID) { *this = CarProfileData{}; b = carID == 0 ? 1 : 0; }

std::string CarProfileData::toText() const {
    nlohmann::ordered_json j;
    j["b"] = b;
    j["a"] = a;
    j["s"] = s;
    j["h"] = h;
    j["n"] = n;
    j["c"] = c;
    j["bc"] = bc;
    return j.dump();
}

std::optional<CarProfileData> CarProfileData::fromText(std::string_view text) {
    // With exceptions off, bad or empty text gives a discarded value, which is not an object and
    // so fails the next test.
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    CarProfileData d;
    bool ok = ValueText::readMember(j, "b", d.b) && ValueText::readMember(j, "a", d.a) &&
              ValueText::readMember(j, "s", d.s) && ValueText::readMember(j, "h", d.h) &&
              ValueText::readMember(j, "n", d.n) && ValueText::readMember(j, "c", d.c) &&
              ValueText::readMember(j, "bc", d.bc);
    if (!ok) return std::nullopt;
    return d;
}

void CarProfile::IsBought(bool value) { carProfileData.b = value ? 1 : 0; save(); }
void CarProfile::Acceleration(int value) { carProfileData.a = value; save(); }
void CarProfile::Speed(int value) { carProfileData.s = value; save(); }
void CarProfile::Handling(int value) { carProfileData.h = value; save(); }
void CarProfile::Nitro(int value) { carProfileData.n = value; save(); }
void CarProfile::Color(int value) { carProfileData.c = value; save(); }

// A negative id wraps into 0..31 as well, never an out-of-range shift.
bool CarProfile::isColorBought(int colorID) const {
    // With bc = 5 (binary 101), colorID 2 reads 1 and colorID 1 reads 0; colorID 34 reads bit 2
    // again, since 34 & 31 = 2.
    return (static_cast<unsigned>(carProfileData.bc) >> (colorID & 31) & 1u) != 0;
}

void CarProfile::boughtColor(int colorID) {
    carProfileData.bc = static_cast<int>(static_cast<unsigned>(carProfileData.bc) | (1u << (colorID & 31)));
}

std::string CarProfile::key() const { return std::string(CAR_TAG) + ValueText::fromInt(ID); }

void CarProfile::save() {
    std::string text;
    try {
        text = carProfileData.toText();
    } catch (const std::exception& e) {
        engine::Log::error("Car record " + key() + " could not be written: " + e.what());
        // Leaving before setString keeps the previously stored text; the new value then exists in
        // memory only.
        return;
    }
    setString(key(), text);
}

void CarProfile::saveDefaultValue() {
    carProfileData.saveDefaultValue(ID);
    save();
}

void CarProfile::load() {
    auto text = getString(key());
    if (auto data = CarProfileData::fromText(text)) {
        carProfileData = *data;
        return;
    }
    engine::Log::error("Car record " + key() + (text.empty() ? " is missing" : " is unreadable: " + engine::Log::quoted(text)) +
                       "; reset to its first-run values");
    saveDefaultValue();
}

} // namespace vantorel
