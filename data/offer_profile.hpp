#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/profile.hpp"

namespace vantorel {

class ID_Pool;

// One car offer, a member of the JSON array under "offerData".
struct OfferProfileData {
    int id = 0;         // the offered car, a GameData::CAR_NAME value
    std::string start;  // date text of the generation
    std::string end;    // date text of the end

    bool operator==(const OfferProfileData&) const = default;
};

// Up to three time-limited offers of cars the player does not own yet.
class OfferProfile : public Profile {
public:
    static constexpr int NUMBER_OFFER = 10;
    static constexpr std::string_view OFFER_DATA = "offerData";

    std::vector<OfferProfileData> offerProfileList;
    // The JSON text last written or read.
    std::string offerProfileData;

    OfferProfile() = default;

    // Writes the empty list.
    void saveDefaultValue() override;
    // Absent, empty or unreadable text loads as an empty list (unreadable is logged).
    void load() override;

    // Writes the list (no flush). If it cannot be written, the list is emptied and the key keeps
    // the text last held.
    void saveOfferProfileData();
    // Tops the list up to three offers of unowned cars, writes it and flushes; does nothing at
    // all when three or more offers are active.
    void generateOfferData();
    // Drops ended offers and one offer per owned offer car, writes the list and flushes.
    void updateOfferProfileData();

    // How many of the ten offer cars the player does not own.
    int getNumberOfferCanGenerated() const;
    // Fills the pool with the unowned offer cars in random order.
    void addCarOfferID(ID_Pool& iDPool) const;

    // Offer index to car; any index outside 1 to 9 gives BUGATTI_VEYRON.
    static int convertIntToCarID(int id);
    // Car to offer index; a car outside the offer set gives 0.
    static int convertCarIDtoInt(int offerID);

    bool isHasOfferID(int id) const;
    std::optional<OfferProfileData> getOfferData(int id) const;

    static std::string toText(const std::vector<OfferProfileData>& list);
    static std::optional<std::vector<OfferProfileData>> fromText(std::string_view text);
};

} // namespace vantorel
