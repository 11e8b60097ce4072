#pragma once

#include <array>

#include "data/event_profile.hpp"
#include "data/game_data.hpp"

namespace engine {
class AtlasSprite;
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The prize dialog of an event: its name, map, the three prizes and the time left, with the
// buttons to race it or close the dialog.
class EventPrizeMenu {
public:
    engine::Control* eventPrizeDialog = nullptr;
    engine::Label* eventTitle = nullptr;
    engine::Label* eventTime = nullptr;
    std::array<engine::Label*, 3> prizeLabel{};
    std::array<engine::AtlasSprite*, GameData::MAP_COUNT> mapEvent{};

    void bind(engine::UiLayout& layout);
    void activate(const EventProfileData& data);
    // While shown: the countdown to the event's end, negative once it has ended.
    void update();
    void race();
    void quit();

private:
    EventProfileData eventProfileData;
};

} // namespace vantorel
