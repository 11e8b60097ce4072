#pragma once

#include <array>

#include "data/game_data.hpp"

namespace engine {
class AtlasSprite;
class Button;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

class EventMenu;
struct EventProfileData;

// One row of the event screen, showing the event at index `id` of the event list.
class EventMenuButton {
public:
    int id = -1;
    engine::Button* eventButton = nullptr;
    engine::Label* eventTitle = nullptr;
    engine::Label* eventTime = nullptr;
    engine::Label* orderLabel = nullptr;
    engine::Label* claimRewardLabel = nullptr;
    std::array<engine::AtlasSprite*, GameData::MAP_COUNT> mapSprite{};
    EventMenu* eventMenu = nullptr;

    // "eventButton_<row>", "eventTitle_<row>", ..., "mapSprite_<row>_<map>"; the row's press
    // calls raceEvent.
    void bind(engine::UiLayout& layout, int row, EventMenu& menu);
    // Shows the event at index `index`; a row whose end date does not read keeps the rest as it was.
    void show(int index, const EventProfileData& event);
    void raceEvent();
};

} // namespace vantorel
