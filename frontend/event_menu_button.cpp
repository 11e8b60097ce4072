/*
 * Fills one row of the event screen and acts on its press. show stores the entry's index, and
 * raceEvent uses it later to look the entry up again. An event that has ended with a place opens
 * the claim dialog; otherwise the press writes the race setup into GameData and opens the prize
 * dialog.
 */
#include "frontend/event_menu_button.hpp"

#include "data/event_description.hpp"
#include "data/event_profile.hpp"
#include "data/profile_manager.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/countdown_text.hpp"
#include "frontend/event_menu.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

void EventMenuButton::bind(engine::UiLayout& layout, int row, EventMenu& menu) {
    eventMenu = &menu;
    eventButton = &layout.bind<engine::Button>(MenuControls::row("eventButton", row));
    eventTitle = &layout.bind<engine::Label>(MenuControls::row("eventTitle", row));
    eventTime = &layout.bind<engine::Label>(MenuControls::row("eventTime", row));
    orderLabel = &layout.bind<engine::Label>(MenuControls::row("orderLabel", row));
    claimRewardLabel = &layout.bind<engine::Label>(MenuControls::row("claimRewardLabel", row));
    // The names nest, row first and then map: row 2 with map 0 is "mapSprite_2_0".
    for (int m = 0; m < GameData::MAP_COUNT; ++m)
        mapSprite[m] = &layout.bind<engine::AtlasSprite>(MenuControls::row(MenuControls::row("mapSprite", row), m));
    MenuControls::onClick(layout, MenuControls::row("eventButton", row), [this] { raceEvent(); });
}

void EventMenuButton::show(int index, const EventProfileData& event) {
    eventButton->show();
    id = index;
    // All maps are hidden first, because the row may have shown a different event on the previous
    // frame.
    for (auto* sprite : mapSprite) sprite->hide();
    mapSprite[EventDescription::getEventMap(event.id)]->show();
    eventTitle->setText(EventDescription::getEventName(event.id));
    const auto end = engine::DateTime::parse(event.end);
    // By this point the index, map and title are already those of the new event; only the time,
    // place and claim labels keep their old state.
    if (!end) return;
    claimRewardLabel->hide();
    static const char* const kPlaces[] = {"1st", "2nd", "3rd"};
    // Only places 1 to 3 have a name; any other value leaves the label empty and never indexes the
    // array.
    orderLabel->setText(event.finish >= 1 && event.finish <= 3 ? kPlaces[event.finish - 1] : "");
    const engine::DateTime now = engine::WallClock::now();
    // The comparison is strict, so at the exact end moment the row still shows a countdown, "0d 0h
    // 0m 0s".
    if (*end < now) {
        if (event.finish != 0) {
            eventTime->setText("Completed");
            claimRewardLabel->show();
        } else {
            eventTime->setText("Not joined");
        }
    } else {
        eventTime->setText(CountdownText::until(*end, now));
    }
}

void EventMenuButton::raceEvent() {
    const auto& list = ProfileManager::eventProfile->eventProfileList;
    // The list may have shrunk since the row was last shown, and id is -1 until the first show.
    if (id < 0 || id >= static_cast<int>(list.size())) return;
    const EventProfileData& e = list[id];
    const auto end = engine::DateTime::parse(e.end);
    if (!end) return;
    if (*end < engine::WallClock::now() && e.finish > 0) {
        eventMenu->eventDialog.activate(EventDescription::getEventReward(e.id), e.finish, id);
        return;
    }
    // The race is set up before the player confirms it, because EventPrizeMenu::race passes no
    // event data on to the next scene.
    GameData::isSinglePlayer = true;
    GameData::selectedMap = EventDescription::getEventMap(e.id);
    GameData::numberRaces = 2;
    GameData::level = -1;
    GameData::numberPlayers = 6;
    GameData::selectedEvent = e.id;
    eventMenu->eventPrizeMenu.activate(e);
}

} // namespace vantorel
