#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile.hpp"

namespace vantorel {

// One timed event, a member of the JSON array under "eventData".
struct EventProfileData {
    int id = 0;         // event id 0 to 17
    int finish = 0;     // 0 until finished, then the best place reached (1 is best)
    std::string start;  // date text of the generation
    std::string end;    // date text of the end

    bool operator==(const EventProfileData&) const = default;
};

// The active timed events, in the order they were generated.
class EventProfile : public Profile {
public:
    static constexpr int NUMBER_EVENT = 18;
    static constexpr std::string_view EVENT_DATA = "eventData";

    std::vector<EventProfileData> eventProfileList;
    // The JSON text last written or read.
    std::string eventProfileData;

    EventProfile() = default;

    // Writes the empty list.
    void saveDefaultValue() override;
    // Absent, empty or unreadable text loads as an empty list (unreadable is logged).
    void load() override;

    // Writes the list (no flush). If it cannot be written, the list is emptied and the key keeps
    // the text last held.
    void saveEventProfileData();
    // Tops the list up to three unfinished events, writes it and flushes.
    void generateEventData();
    // Drops ended events not finished in places 1 to 3, writes the list and flushes.
    void updateEventProfileData();

    // Events whose finish is 0 or above 3.
    int getNumberUnfinishedEvent() const;
    bool isHasEvent(int eventID) const;
    // Keeps the best place per event and writes the list (no flush).
    void finishEvent(int eventID, int order);

    static std::string toText(const std::vector<EventProfileData>& list);
    static std::optional<std::vector<EventProfileData>> fromText(std::string_view text);
};

} // namespace vantorel
