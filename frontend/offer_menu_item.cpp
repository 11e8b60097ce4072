/*
 * Turns the time left on one offer into day, hour, minute and second labels. bind() has to run
 * first, because update() and clear() write through the label pointers it stores. The caller
 * passes the current time to update(), which falls back to clear() when there is no offer or its
 * end has passed.
 */
#include "frontend/offer_menu_item.hpp"

#include "data/value_text.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu.hpp"
#include "frontend/menu_controls.hpp"

namespace vantorel {

void OfferMenuItem::bind(engine::UiLayout& layout, int index) {
    carName = static_cast<GameData::CAR_NAME>(OfferProfile::convertIntToCarID(index));
    background = &layout.bind<engine::Control>(MenuControls::row("background", index));
    day = &layout.bind<engine::Label>(MenuControls::row("day", index));
    hour = &layout.bind<engine::Label>(MenuControls::row("hour", index));
    minute = &layout.bind<engine::Label>(MenuControls::row("minute", index));
    second = &layout.bind<engine::Label>(MenuControls::row("second", index));
    const char* unitNames[] = {"dayUnit", "hourUnit", "minuteUnit", "secondUnit"};
    for (std::size_t u = 0; u < units.size(); ++u) units[u] = &layout.bind<engine::Label>(MenuControls::row(unitNames[u], index));
}

void OfferMenuItem::clear() {
    // Labels that are already empty are left alone, so an idle panel does not set its texts again
    // on each call.
    for (engine::Label* label : {day, hour, minute, second})
        if (!label->text().empty()) label->setText({});
    for (engine::Label* unit : units) unit->hide();
}

void OfferMenuItem::update(engine::DateTime now) {
    if (!offerProfileData) {
        clear();
        return;
    }
    // An end that does not parse leaves the earlier endTime in place. Before the first good parse
    // that is the start of 2015, so any later time counts as expired.
    if (MainMenu::currentTime != engine::DateTime::fromCivil(2015, 1, 1, 0, 0, 0))
        if (auto parsed = ValueText::toDate(offerProfileData->end)) endTime = *parsed;
    const std::int64_t left = endTime.secondsSince(now);
    if (left <= 0) {
        clear();
        return;
    }
    // 93784 seconds left give 1 day, 2 hours (26 % 24), 3 minutes (1563 % 60) and 4 seconds.
    day->setText(std::to_string(left / 86400));
    hour->setText(std::to_string(left / 3600 % 24));
    minute->setText(std::to_string(left / 60 % 60));
    second->setText(std::to_string(left % 60));
    for (engine::Label* unit : units) unit->show();
}

} // namespace vantorel
