#pragma once

#include "data/event_description.hpp"

namespace engine {
class Control;
class Label;
class UiLayout;
} // namespace engine

namespace vantorel {

// The claim dialog of an ended, placed event: pays the place's prize and removes the event.
class EventDialog {
public:
    engine::Control* dialog = nullptr;
    engine::Label* dialogMessage = nullptr;

    void bind(engine::UiLayout& layout);
    // id: the event's index in the event list.
    void activate(const EventReward& eventReward, int finishOrder, int id);
    // Acts only on the entry it was opened for (index in range, same event, ended, placed), and
    // only once.
    void claimReward();

    int reward() const { return reward_; }

private:
    int reward_ = 0;
    int id_ = -1;
    int eventId_ = -1;
};

} // namespace vantorel
