#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/profile.hpp"

namespace vantorel {

// One car's stored state, kept as one compact JSON object {b, a, s, h, n, c, bc}.
struct CarProfileData {
    int b = 0;  // bought: 1 yes, 0 no
    int a = 0;  // acceleration upgrade level 0 to 4
    int s = 0;  // top-speed upgrade level 0 to 4
    int h = 0;  // handling upgrade level 0 to 4
    int n = 0;  // nitro upgrade level 0 to 4
    int c = 0;  // paint colour in use 0 to 6
    int bc = 0; // bought-colour mask

    // First-run values: only car 0 comes bought.
    void saveDefaultValue(int carID);

    std::string toText() const;
    // Members matched by name; a missing one reads 0, an unknown one is ignored, a wrong type
    // or text that is not a JSON object fails.
    static std::optional<CarProfileData> fromText(std::string_view text);

    bool operator==(const CarProfileData&) const = default;
};

// The record of one car id, stored under "carStatus_<id>". Every property write saves it.
class CarProfile : public Profile {
public:
    static constexpr std::string_view CAR_TAG = "carStatus_";

    int ID = 0;
    CarProfileData carProfileData;

    CarProfile() = default;
    explicit CarProfile(int id) : ID(id) {}

    bool IsBought() const { return carProfileData.b == 1; }
    void IsBought(bool value);
    int Acceleration() const { return carProfileData.a; }
    void Acceleration(int value);
    int Speed() const { return carProfileData.s; }
    void Speed(int value);
    int Handling() const { return carProfileData.h; }
    void Handling(int value);
    int Nitro() const { return carProfileData.n; }
    void Nitro(int value);
    int Color() const { return carProfileData.c; }
    void Color(int value);

    // Bit (colorID mod 32) of the bought-colour mask.
    bool isColorBought(int colorID) const;
    // Memory only: reaches the store with the record's next save.
    void boughtColor(int colorID);

    std::string key() const;
    void save();
    // Resets the record to its first-run values and saves it.
    void saveDefaultValue() override;
    // An unreadable or missing record is logged, reset and written back at once.
    void load() override;
};

} // namespace vantorel
