/*
 * Runs the timed car offers: draws cars the player does not own, gives each a start and end date,
 * and drops offers that have ended or whose car has been bought. The list in memory is the working
 * copy and is written as one JSON array by saveOfferProfileData(). Ownership is read from
 * ProfileManager::userProfile, so the profile stores should exist before offers are generated or
 * updated. List entries hold car ids, whereas isHasOfferID and getOfferData take an index into
 * OFFER_CAR.
 */
#include "data/offer_profile.hpp"

#include <algorithm>
#include <array>
#include <exception>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/id_pool.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

constexpr int OFFERS_ON_SHOW = 3;
constexpr int MIN_OFFER_HOURS = 24;
constexpr int MAX_OFFER_HOURS = 120; // never drawn

// The offer cars by offer index.
constexpr std::array<int, OfferProfile::NUMBER_OFFER> OFFER_CAR{
    GameData::BUGATTI_VEYRON,     GameData::PAGANI_ZONDA,         GameData::LAMBORGHINI_VENENO,
    GameData::LAMBORGHINI_LP560,  GameData::LAMBORGHINI_SESTO_ELEMENTO, GameData::MERCEDES_BENZ_SLS,
    GameData::PORSCHE_911,        GameData::FERRARI_458_ITALIA,   GameData::MASERATI_GRAN_TURISMO,
    GameData::FERRARI_FXX,
};

// Also false when there is no user profile, in which case every offer car counts as unowned: none
// is dropped as bought and all can be drawn.
bool isCarBought(int car) {
    const auto* user = ProfileManager::userProfile.get();
    if (!user) {
        engine::Log::error("Car ownership unknown: the profile stores are not initialised");
        return false;
    }
    // Keeps the index below inside carProfile; an id outside the range counts as not bought.
    if (car < 0 || car >= UserProfile::NUMBER_CAR) return false;
    return user->carProfile[static_cast<std::size_t>(car)].IsBought();
}

} // namespace

std::string OfferProfile::toText(const std::vector<OfferProfileData>& list) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& o : list) {
        nlohmann::ordered_json j;
        j["id"] = o.id;
        j["start"] = o.start;
        j["end"] = o.end;
        array.push_back(std::move(j));
    }
    return array.dump();
}

std::optional<std::vector<OfferProfileData>> OfferProfile::fromText(std::string_view text) {
    auto array = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!array.is_array()) return std::nullopt;
    std::vector<OfferProfileData> list;
    for (const auto& j : array) {
        if (!j.is_object()) return std::nullopt;
        OfferProfileData o;
        if (!(ValueText::readMember(j, "id", o.id) && ValueText::readMember(j, "start", o.start) &&
              ValueText::readMember(j, "end", o.end)))
            return std::nullopt;
        list.push_back(std::move(o));
    }
    return list;
}

void OfferProfile::saveDefaultValue() { saveOfferProfileData(); }

void OfferProfile::load() {
    offerProfileData = getString(OFFER_DATA);
    offerProfileList.clear();
    // No stored text simply means no offers, so it is not logged as unreadable.
    if (offerProfileData.empty()) return;
    if (auto list = fromText(offerProfileData)) {
        offerProfileList = std::move(*list);
        return;
    }
    engine::Log::error("Offer list is unreadable: " + engine::Log::quoted(offerProfileData) + "; no offers are kept");
}

void OfferProfile::saveOfferProfileData() {
    try {
        // If toText throws, offerProfileData keeps its earlier text, and that is what setString
        // writes below.
        offerProfileData = toText(offerProfileList);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Offer list could not be written: ") + e.what() + "; the offers are dropped");
        offerProfileList.clear();
    }
    setString(OFFER_DATA, offerProfileData);
}

void OfferProfile::generateOfferData() {
    // A full list returns here without a write or a flush.
    if (static_cast<int>(offerProfileList.size()) >= OFFERS_ON_SHOW) return;
    ID_Pool pool;
    addCarOfferID(pool);
    // Counting from the current size leaves existing offers and their dates alone: with one on the
    // list, two draws follow.
    for (int i = static_cast<int>(offerProfileList.size()); i < OFFERS_ON_SHOW; ++i) {
        int car = pool.allocateID();
        // -1 means the pool has run out, which happens when the player owns nearly all offer cars;
        // the list then stays short.
        if (car < 0) continue;
        auto now = engine::WallClock::now();
        // The upper bound is exclusive, so an offer lasts 24 to 119 whole hours.
        int hours = engine::Random::range(MIN_OFFER_HOURS, MAX_OFFER_HOURS);
        offerProfileList.push_back({car, ValueText::fromDate(now), ValueText::fromDate(now.addHours(hours))});
    }
    saveOfferProfileData();
    engine::Preferences::store().flush();
}

void OfferProfile::updateOfferProfileData() {
    auto now = engine::WallClock::now();
    std::erase_if(offerProfileList, [now](const OfferProfileData& o) {
        auto end = ValueText::toDate(o.end);
        // An offer whose end text cannot be parsed is not treated as expired.
        return end && *end < now;
    });
    // Ownership is checked apart from the dates: an offer with hours left still goes once its car
    // is bought. Walking the table rather than the list keeps the erase from disturbing the loop.
    for (int car : OFFER_CAR) {
        if (!isCarBought(car)) continue;
        auto it = std::find_if(offerProfileList.begin(), offerProfileList.end(),
                               [car](const OfferProfileData& o) { return o.id == car; });
        if (it != offerProfileList.end()) offerProfileList.erase(it);
    }
    saveOfferProfileData();
    engine::Preferences::store().flush();
}

int OfferProfile::getNumberOfferCanGenerated() const {
    return static_cast<int>(std::count_if(OFFER_CAR.begin(), OFFER_CAR.end(), [](int car) { return !isCarBought(car); }));
}

void OfferProfile::addCarOfferID(ID_Pool& iDPool) const {
    // This count matches the number of cars put into unowned, so the loop below empties that pool
    // and passes on each unowned car once, in random order.
    const int size = getNumberOfferCanGenerated();
    ID_Pool unowned;
    unowned.customInit(NUMBER_OFFER);
    for (int car : OFFER_CAR)
        if (!isCarBought(car)) unowned.customAdd(car);
    iDPool.customInit(size);
    for (int i = 0; i < size; ++i) {
        int car = unowned.allocateID();
        if (car >= 0) iDPool.customAdd(car);
    }
}

int OfferProfile::convertIntToCarID(int id) {
    // Index 0 needs no lookup, as the fallback is also the table's first entry. For example, 3
    // gives LAMBORGHINI_LP560 and -1 gives BUGATTI_VEYRON.
    if (id < 1 || id >= NUMBER_OFFER) return GameData::BUGATTI_VEYRON;
    return OFFER_CAR[static_cast<std::size_t>(id)];
}

// The argument is compared with car ids: PAGANI_ZONDA (12) gives index 1. A car outside the table
// gives 0, the same as BUGATTI_VEYRON, so 0 alone does not prove a match.
int OfferProfile::convertCarIDtoInt(int offerID) {
    auto it = std::find(OFFER_CAR.begin(), OFFER_CAR.end(), offerID);
    return it == OFFER_CAR.end() ? 0 : static_cast<int>(it - OFFER_CAR.begin());
}

bool OfferProfile::isHasOfferID(int id) const { return getOfferData(id).has_value(); }

std::optional<OfferProfileData> OfferProfile::getOfferData(int id) const {
    // An index outside the table therefore looks up the BUGATTI_VEYRON offer instead of failing.
    const int car = convertIntToCarID(id);
    auto it = std::find_if(offerProfileList.begin(), offerProfileList.end(),
                           [car](const OfferProfileData& o) { return o.id == car; });
    if (it == offerProfileList.end()) return std::nullopt;
    // Returned as a copy, so it stays valid when the list is later changed.
    return *it;
}

} // namespace vantorel
