#pragma once

#include <array>
#include <optional>

#include "data/game_data.hpp"
#include "data/offer_profile.hpp"
#include "engine/platform/date_time.hpp"

namespace engine {
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// One offer panel: "background_<k>" with "day_<k>", "hour_<k>", "minute_<k>" and "second_<k>".
class OfferMenuItem {
public:
    GameData::CAR_NAME carName = GameData::BUGATTI_VEYRON;
    engine::Control* background = nullptr;
    std::optional<OfferProfileData> offerProfileData;
    engine::Label* day = nullptr;
    engine::Label* hour = nullptr;
    engine::Label* minute = nullptr;
    engine::Label* second = nullptr;
    // "d", "h", "m" and "s": shown only beside numbers.
    std::array<engine::Label*, 4> units{};

    void bind(engine::UiLayout& layout, int index);
    // The time left to the offer's end, or empty labels once it has passed or with no offer.
    void update(engine::DateTime now);

    engine::DateTime end() const { return endTime; }

private:
    void clear();

    engine::DateTime endTime = engine::DateTime::fromCivil(2015, 1, 1, 0, 0, 0);
};

} // namespace vantorel
