/*
 * Holds the timed events as a list in memory and as one JSON array in the store. The list is the
 * working copy: generating, pruning and finishing events change it and then rewrite the whole
 * array through saveEventProfileData(). Running updateEventProfileData() before
 * generateEventData() lets the second refill the places the first has freed. Dates stay text and
 * are parsed only when an end is compared with the clock.
 */
#include "data/event_profile.hpp"

#include <algorithm>
#include <exception>

#include <nlohmann/json.hpp>

#include "data/id_pool.hpp"
#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

constexpr int EVENTS_ON_OFFER = 3;
constexpr int MIN_EVENT_HOURS = 12;
constexpr int MAX_EVENT_HOURS = 48; // never drawn

bool isPaidPlace(int finish) { return finish >= 1 && finish <= 3; }

} // namespace

std::string EventProfile::toText(const std::vector<EventProfileData>& list) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& e : list) {
        nlohmann::ordered_json j;
        j["id"] = e.id;
        j["finish"] = e.finish;
        j["start"] = e.start;
        j["end"] = e.end;
        array.push_back(std::move(j));
    }
    return array.dump();
}

std::optional<std::vector<EventProfileData>> EventProfile::fromText(std::string_view text) {
    auto array = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!array.is_array()) return std::nullopt;
    std::vector<EventProfileData> list;
    for (const auto& j : array) {
        // One bad entry rejects the whole text, so a caller never receives part of a list.
        if (!j.is_object()) return std::nullopt;
        EventProfileData e;
        if (!(ValueText::readMember(j, "id", e.id) && ValueText::readMember(j, "finish", e.finish) &&
              ValueText::readMember(j, "start", e.start) && ValueText::readMember(j, "end", e.end)))
            return std::nullopt;
        list.push_back(std::move(e));
    }
    return list;
}

void EventProfile::saveDefaultValue() { saveEventProfileData(); }

void EventProfile::load() {
    eventProfileData = getString(EVENT_DATA);
    eventProfileList.clear();
    // Empty text is the normal state without events, so it returns before the parse that would
    // report it as an error.
    if (eventProfileData.empty()) return;
    if (auto list = fromText(eventProfileData)) {
        eventProfileList = std::move(*list);
        return;
    }
    engine::Log::error("Event list is unreadable: " + engine::Log::quoted(eventProfileData) + "; no events are kept");
}

void EventProfile::saveEventProfileData() {
    try {
        // The assignment happens only once toText has returned, so after a throw the old text is
        // still here for setString below.
        eventProfileData = toText(eventProfileList);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Event list could not be written: ") + e.what() + "; the events are dropped");
        eventProfileList.clear();
    }
    setString(EVENT_DATA, eventProfileData);
}

void EventProfile::generateEventData() {
    // Events finished in places 1 to 3 stay listed without taking a slot: one of those plus one
    // unfinished event gives 1 here, so two more are drawn.
    const int unfinished = getNumberUnfinishedEvent();
    ID_Pool pool;
    pool.customInit(NUMBER_EVENT);
    // Finished events keep their id out of the pool as well, so an id already on the list is not
    // drawn again.
    for (int id = 0; id < NUMBER_EVENT; ++id)
        if (!isHasEvent(id)) pool.customAdd(id);
    for (int i = unfinished; i < EVENTS_ON_OFFER; ++i) {
        int id = pool.allocateID();
        // An exhausted pool returns -1 on each remaining turn, and the list simply ends up with
        // fewer than three unfinished events.
        if (id < 0) continue;
        auto now = engine::WallClock::now();
        // The upper bound is exclusive, so an event runs 12 to 47 whole hours.
        int hours = engine::Random::range(MIN_EVENT_HOURS, MAX_EVENT_HOURS);
        eventProfileList.push_back({id, 0, ValueText::fromDate(now), ValueText::fromDate(now.addHours(hours))});
    }
    saveEventProfileData();
    engine::Preferences::store().flush();
}

void EventProfile::updateEventProfileData() {
    auto now = engine::WallClock::now();
    std::erase_if(eventProfileList, [now](const EventProfileData& e) {
        auto end = ValueText::toDate(e.end);
        // An end text that cannot be parsed never counts as ended, so that event stays.
        return end && *end < now && !isPaidPlace(e.finish);
    });
    saveEventProfileData();
    engine::Preferences::store().flush();
}

int EventProfile::getNumberUnfinishedEvent() const {
    return static_cast<int>(std::count_if(eventProfileList.begin(), eventProfileList.end(),
                                          [](const EventProfileData& e) { return e.finish == 0 || e.finish > 3; }));
}

bool EventProfile::isHasEvent(int eventID) const {
    return std::any_of(eventProfileList.begin(), eventProfileList.end(),
                       [eventID](const EventProfileData& e) { return e.id == eventID; });
}

void EventProfile::finishEvent(int eventID, int order) {
    // A lower place is better: a stored 3 becomes 2 for order 2, while a stored 2 survives order
    // 5. The test for 0 is needed because no real place is below 0, so a first result would never
    // be taken.
    for (auto& e : eventProfileList)
        if (e.id == eventID && (e.finish == 0 || order < e.finish)) e.finish = order;
    // Written now so that the race's finish flush keeps the place even if the player quits
    // before the main menu saves the list again.
    saveEventProfileData();
}

} // namespace vantorel
