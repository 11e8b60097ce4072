#pragma once

#include <string>

#include "data/game_data.hpp"

namespace vantorel {

// Coins for the first three places of a timed event.
struct EventReward {
    int firstReward = 0;
    int secondReward = 0;
    int thirdReward = 0;

    EventReward() = default;
    EventReward(int firstReward, int secondReward, int thirdReward)
        : firstReward(firstReward), secondReward(secondReward), thirdReward(thirdReward) {}
    bool operator==(const EventReward&) const = default;
};

// The 18 timed events (ids 0 to 17).
class EventDescription {
public:
    static constexpr int NUMBER_EVENT = 18;

    // The empty string outside 0 to 17.
    static std::string getEventName(int eventID);
    // USA outside 1 to 17 (event 0 is on USA as well).
    static GameData::MAP_NAME getEventMap(int eventID);
    // 8000 / 3500 / 900 outside 0 to 17.
    static EventReward getEventReward(int eventID);
};

} // namespace vantorel
