/*
 * Answers name, map and reward queries for the timed events from one constant table indexed by
 * event id. The three lookups share a single range check, and an id that fails it gets a fixed
 * fallback without a log entry, so the map of an unknown id looks like that of a real event.
 */
#include "data/event_description.hpp"

#include <string_view>

namespace vantorel {
namespace {

struct EventRow {
    std::string_view name;
    GameData::MAP_NAME map;
    int firstReward;
    int secondReward;
    int thirdReward;
};

// The position of a row is its event id, and EventProfile saves those ids, so reordering rows
// would turn a saved event into another one.
constexpr EventRow EVENTS[EventDescription::NUMBER_EVENT] = {
    {"USA International", GameData::USA, 2000, 1500, 500}, // 0
    {"Wonderful Taj Mahal", GameData::INDIA, 3500, 2500, 750}, // 1
    {"Welcome to Viet Nam", GameData::VIET_NAM, 1050, 650, 250}, // 2
    {"The Great Wall", GameData::CHINA, 3500, 2000, 1000}, // 3
    {"Amazing Win", GameData::USA, 2500, 1000, 600}, // 4
    {"Huge Pyramid", GameData::EGYPT, 3500, 2450, 1000}, // 5
    {"First birthday", GameData::PHILIPPINES, 3500, 1500, 1100}, // 6
    {"New car, new challenge", GameData::THAILAND, 3200, 2000, 1100}, // 7
    {"Coast to coast", GameData::BRAZIL, 3500, 2100, 1000}, // 8
    {"Season passed", GameData::VIET_NAM, 3000, 2100, 750}, // 9
    {"Sphinx", GameData::EGYPT, 1100, 700, 350}, // 10
    {"Don't stop", GameData::PHILIPPINES, 1000, 600, 370}, // 11
    {"Passion", GameData::VIET_NAM, 1800, 1250, 800}, // 12
    {"The mirage", GameData::THAILAND, 1200, 700, 400}, // 13
    {"Moment of peace", GameData::CHINA, 1650, 1300, 950}, // 14
    {"Sand of the desert", GameData::EGYPT, 3500, 2000, 1000}, // 15
    {"Old memories", GameData::INDIA, 1700, 1300, 900}, // 16
    {"Enjoy Holidays", GameData::BRAZIL, 1750, 1400, 1000}, // 17
};

// Keeps negative ids and ids from 18 up away from the array index.
bool isEvent(int eventID) { return eventID >= 0 && eventID < EventDescription::NUMBER_EVENT; }

} // namespace

std::string EventDescription::getEventName(int eventID) {
    return isEvent(eventID) ? std::string(EVENTS[eventID].name) : std::string();
}

GameData::MAP_NAME EventDescription::getEventMap(int eventID) {
    return isEvent(eventID) ? EVENTS[eventID].map : GameData::USA;
}

EventReward EventDescription::getEventReward(int eventID) {
    if (!isEvent(eventID)) {
        // No row pays 8000, so this reward shows that the id was unknown.
        return EventReward(8000, 3500, 900);
    }
    const EventRow& row = EVENTS[eventID];
    return EventReward(row.firstReward, row.secondReward, row.thirdReward);
}

} // namespace vantorel
