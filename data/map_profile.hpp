#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/profile.hpp"

namespace vantorel {

// One career level's stored progress, kept as one compact JSON object {m, f, s}.
struct MapProfileData {
    int m = 0; // main-mission stars 0 to 3
    int f = 0; // first bonus mission done: 1 yes
    int s = 0; // second bonus mission done: 1 yes

    void saveDefaultValue();

    std::string toText() const;
    // Same reading rules as the car record.
    static std::optional<MapProfileData> fromText(std::string_view text);

    bool operator==(const MapProfileData&) const = default;
};

// The record of one career level index, stored under "mapStatus_<index>".
class MapProfile : public Profile {
public:
    static constexpr std::string_view MAP_TAG = "mapStatus_";

    int ID = 0;
    MapProfileData mapProfileData;

    MapProfile() = default;
    explicit MapProfile(int id) : ID(id) {}

    int MainMission() const { return mapProfileData.m; }
    void MainMission(int value);
    bool FirstMission() const { return mapProfileData.f == 1; }
    void FirstMission(bool value);
    bool SecondMission() const { return mapProfileData.s == 1; }
    void SecondMission(bool value);

    // The level's stars: main-mission stars plus one per bonus mission done (0 to 5).
    int stars() const { return mapProfileData.m + (FirstMission() ? 1 : 0) + (SecondMission() ? 1 : 0); }
    bool hasProgress() const { return mapProfileData.m >= 1 || FirstMission() || SecondMission(); }

    std::string key() const;
    void save();
    void saveDefaultValue() override;
    void load() override;
};

} // namespace vantorel
