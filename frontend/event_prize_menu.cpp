/*
 * Shows what an event pays and how long it still runs, and starts its race. activate fills in the
 * title, map and prizes once, while update, called on each frame by EventMenu, rewrites only the
 * countdown. The race settings are already in GameData by then, written by
 * EventMenuButton::raceEvent just before it calls activate.
 */
#include "frontend/event_prize_menu.hpp"

#include "data/event_description.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/countdown_text.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/menu_statics.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

void EventPrizeMenu::bind(engine::UiLayout& layout) {
    eventPrizeDialog = &layout.bind<engine::Control>("eventPrizeDialog");
    eventTitle = &layout.bind<engine::Label>("eventTitle");
    eventTime = &layout.bind<engine::Label>("eventTime");
    for (int i = 0; i < 3; ++i) prizeLabel[i] = &layout.bind<engine::Label>(MenuControls::row("prizeLabel", i));
    for (int m = 0; m < GameData::MAP_COUNT; ++m) mapEvent[m] = &layout.bind<engine::AtlasSprite>(MenuControls::row("mapEvent", m));
    MenuControls::onClick(layout, "race", [this] { race(); });
    MenuControls::onClick(layout, "quit", [this] { quit(); });
}

void EventPrizeMenu::activate(const EventProfileData& data) {
    // Kept as a copy because later updates read the end date, when the list entry passed in may
    // have moved or been erased.
    eventProfileData = data;
    eventPrizeDialog->show();
    const EventReward reward = EventDescription::getEventReward(data.id);
    prizeLabel[0]->setText(std::to_string(reward.firstReward));
    prizeLabel[1]->setText(std::to_string(reward.secondReward));
    prizeLabel[2]->setText(std::to_string(reward.thirdReward));
    for (auto* sprite : mapEvent) sprite->hide();
    mapEvent[EventDescription::getEventMap(data.id)]->show();
    eventTitle->setText(EventDescription::getEventName(data.id));
    // Sets the countdown at once, so the previous event's time does not linger. It must follow
    // show(), since update does nothing while the dialog is hidden.
    update();
}

void EventPrizeMenu::update() {
    if (!eventPrizeDialog->isVisible()) return;
    // An end date that does not parse leaves the label's text as it was.
    if (const auto end = engine::DateTime::parse(eventProfileData.end))
        eventTime->setText(CountdownText::until(*end, engine::WallClock::now()));
}

void EventPrizeMenu::race() {
    // A race entry: the garage it reaches through "Load" is for racing, not browsing.
    MenuStatics::isLoadingShop = false;
    AutoFade::LoadLevel("Load");
}

void EventPrizeMenu::quit() { eventPrizeDialog->hide(); }

} // namespace vantorel
