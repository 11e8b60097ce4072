/*
 * Pays out the prize of an event the player has finished. activate opens the dialog and records
 * the prize, the list index and the event's id; claimReward checks these against the current list
 * before it removes the entry and adds the coins.
 */
#include "frontend/event_dialog.hpp"

#include "data/event_profile.hpp"
#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/core/format.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

void EventDialog::bind(engine::UiLayout& layout) {
    dialog = &layout.bind<engine::Control>("dialog");
    dialogMessage = &layout.bind<engine::Label>("dialogMessage");
    MenuControls::onClick(layout, "claimReward", [this] { claimReward(); });
}

void EventDialog::activate(const EventReward& eventReward, int finishOrder, int id) {
    dialog->show();
    // Places below third pay 0 coins, yet the dialog still opens and claiming still removes the
    // event.
    switch (finishOrder) {
    case 1: reward_ = eventReward.firstReward; break;
    case 2: reward_ = eventReward.secondReward; break;
    case 3: reward_ = eventReward.thirdReward; break;
    default: reward_ = 0; break;
    }
    id_ = id;
    const auto& list = ProfileManager::eventProfile->eventProfileList;
    // The index alone does not identify an event, because erasing an entry shifts the later ones
    // down. The id lets claimReward notice such a shift.
    eventId_ = id >= 0 && id < static_cast<int>(list.size()) ? list[id].id : -1;
    dialogMessage->setText("You  have  received  " + engine::Format::grouped(static_cast<std::int64_t>(reward_)) + "  coins");
}

void EventDialog::claimReward() {
    dialog->hide();
    const int id = id_;
    id_ = -1; // one claim per opening
    EventProfile& events = *ProfileManager::eventProfile;
    if (id < 0 || id >= static_cast<int>(events.eventProfileList.size())) return;
    const EventProfileData& e = events.eventProfileList[id];
    const auto end = engine::DateTime::parse(e.end);
    if (e.id != eventId_ || e.finish <= 0 || !end || !(*end < engine::WallClock::now())) return;
    // e refers into this list, so it must not be used once the entry is erased.
    events.eventProfileList.erase(events.eventProfileList.begin() + id);
    events.saveEventProfileData();
    UserProfile& user = *ProfileManager::userProfile;
    user.Money(addMoneyClamped(user.Money(), reward_));
    engine::Preferences::store().flush();
}

} // namespace vantorel
