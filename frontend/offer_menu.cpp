/*
 * Shows the current offers as pages of a scroll panel and leads to the garage or back to the
 * previous scene. bindControls fills the fixed texts and creates the sounds, and start then
 * prepares the offer data. update refreshes the panels each frame and counts the live offers in
 * itemCount, which next and prev use to wrap around. It leaves the screen by itself once no offer
 * remains.
 */
#include "frontend/offer_menu.hpp"

#include <cmath>

#include "data/all_car_description.hpp"
#include "data/profile_manager.hpp"
#include "engine/core/format.hpp"
#include "engine/ui/label.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"
#include "shell/level_loader.hpp"

namespace vantorel {

// Rounds to the nearest page, so a panel caught mid-scroll still has a definite one: 1.4 pages
// gives 1, and 1.6 gives 2.
int OfferMenu::pageOf(float scrollX) { return static_cast<int>(std::nearbyint(scrollX / kPageWidth)); }

void OfferMenu::bindControls(engine::UiLayout& layout) {
    for (int k = 0; k < OfferProfile::NUMBER_OFFER; ++k) {
        OfferMenuItem& panel = offerPanelList[static_cast<std::size_t>(k)];
        panel.bind(layout, k);
        // The panel's car, its name and its price in the currency it is sold for.
        const auto price = static_cast<std::int64_t>(AllCarDescription::getCarPrice(panel.carName));
        // The currency follows from the price alone: 999 is shown as cash, 1000 as coins.
        const bool cash = price < 1000;
        layout.bind<engine::Label>(MenuControls::row("carNameLabel", k)).setText(GameData::getNewCarName(panel.carName));
        layout.bind<engine::Label>(MenuControls::row("priceLabel", k)).setText(engine::Format::grouped(price) + (cash ? " cash" : " coins"));
        // The handler takes no index, so each panel's buy button opens the same garage.
        MenuControls::onClick(layout, MenuControls::row("offerBuy", k), [this] { openGarage(); });
    }
    scrollPanel = &layout.bind<engine::ScrollPanel>("scrollPanel");
    scrollAnimation = &layout.bindTween<engine::TweenVec2>("scrollAnimation");
    MenuControls::onClick(layout, "prev", [this] { prev(); });
    MenuControls::onClick(layout, "next", [this] { next(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void OfferMenu::start() {
    ProfileManager::init();
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    ProfileManager::offerProfile->generateOfferData();
    ProfileManager::offerProfile->updateOfferProfileData();
    // A load of "Load" from here opens the garage; browsing it is settled when the player goes.
    LevelLoader::isLoading = true;
}

bool OfferMenu::leave() {
    // Copied so that the name compared after the request is the one that was requested.
    const std::string target = previousLevel;
    if (!AutoFade::LoadLevel(target)) return false;
    if (target == "CarShop") MenuStatics::isLoadingShop = true;
    return true;
}

void OfferMenu::update() {
    if (MenuControls::backKeyReleased()) {
        leave();
        return;
    }
    OfferProfile& offers = *ProfileManager::offerProfile;
    offers.updateOfferProfileData();
    // Counted afresh each frame, because offers can run out while the screen is open.
    itemCount = 0;
    const engine::DateTime now = engine::WallClock::now();
    for (int k = 0; k < OfferProfile::NUMBER_OFFER; ++k) {
        OfferMenuItem& panel = offerPanelList[static_cast<std::size_t>(k)];
        if (offers.isHasOfferID(k)) {
            ++itemCount;
            panel.offerProfileData = offers.getOfferData(k);
        } else {
            panel.background->hide();
        }
        // Comes after the data is assigned, so the panel works with this frame's offer; all panels
        // share one reading of the clock.
        panel.update(now);
    }
    // A leave the fader drops (the fade that brought the player here may still run) is asked
    // again next frame.
    if (offers.offerProfileList.empty() && !isLoadLevel) isLoadLevel = leave();
}

void OfferMenu::scrollTo(int target) {
    currentScrollID = target;
    const glm::vec2 position = scrollPanel->scrollPosition();
    // The tween starts from where the panel is now, so a press during a running scroll does not
    // make it jump; y is kept.
    scrollAnimation->setStartValue(position);
    scrollAnimation->setEndValue({static_cast<float>(currentScrollID) * kPageWidth, position.y});
    scrollAnimation->play();
}

void OfferMenu::next() {
    // Also keeps the modulo below from dividing by zero.
    if (itemCount <= 0) return;
    // With three offers, page 2 goes on to (2 + 1) % 3 = 0.
    scrollTo((pageOf(scrollPanel->scrollPosition().x) + 1) % itemCount);
}

void OfferMenu::prev() {
    if (itemCount <= 0) return;
    const int p = pageOf(scrollPanel->scrollPosition().x) - 1;
    // From page 0 the step gives -1, which becomes the last page, 2 of three offers.
    scrollTo(p < 0 ? itemCount - 1 : p);
}

void OfferMenu::back() {
    MainMenuSound::replay(*click);
    leave();
}

void OfferMenu::openGarage() {
    MainMenuSound::replay(*click);
    LevelLoader::isLoading = true;
    // The browsing flag is set only when the load is accepted, as in MainMenu::ShopOnClick.
    if (AutoFade::LoadLevel("Load")) MenuStatics::isLoadingShop = true;
}

} // namespace vantorel
