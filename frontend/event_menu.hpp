#pragma once

#include <vector>

#include "frontend/base_header_menu.hpp"
#include "frontend/event_dialog.hpp"
#include "frontend/event_menu_button.hpp"
#include "frontend/event_prize_menu.hpp"

namespace engine {
class AudioSource;
class Control;
class UiLayout;
} // namespace engine

namespace vantorel {

// The event screen: one row per timed event, the prize dialog that sets up an event race and
// the claim dialog that pays a finished event's prize.
class EventMenu : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "EventMenu";

    engine::AudioSource* audioSource = nullptr;
    engine::AudioSource* click = nullptr;
    engine::Control* eventPanel = nullptr;
    EventDialog eventDialog;
    EventPrizeMenu eventPrizeMenu;

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;
    void back();

    const std::vector<EventMenuButton>& rows() const { return eventButtonList; }

private:
    // Every "eventButton_<i>" row of the layout, in order.
    std::vector<EventMenuButton> eventButtonList;
};

} // namespace vantorel
