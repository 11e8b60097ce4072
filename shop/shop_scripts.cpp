/*
 * Runs the garage screen: browsing cars, the buy, upgrade, colour and item tabs, the look-around
 * view and the ways out to other scenes. bindControls() must run before start(), which uses the
 * bound widgets and the sound without testing them. carIndex is the shared state and counts in
 * shop order, while carID() gives the index for profile records and car tables. Clicks that cost
 * money go to ShopPurchase, and its result decides between a repaint and the error panel. update()
 * rereads the profile each frame, so prices, ownership and colour marks follow a purchase without
 * further calls.
 */
#include "shop/shop_scripts.hpp"

#include <cstdint>
#include <string>

#include "data/all_car_description.hpp"
#include "data/game_data.hpp"
#include "data/offer_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/format.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/log.hpp"
#include "engine/core/maths.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/core/time.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/render/material.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/tween_group.hpp"
#include "engine/ui/ui_layout.hpp"
#include "engine/ui/ui_resources.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "race/camera/free_look_cam.hpp"
#include "shell/auto_fade.hpp"
#include "shell/level_loader.hpp"
#include "shop/items_menu.hpp"
#include "shop/shop_purchase.hpp"
#include "shop/turning_stand.hpp"

namespace vantorel {
namespace {

using Stat = ShopPurchase::Stat;

// The order matches ShopPurchase::Stat, because UpdateCarIndicator casts the position of the
// clicked name straight to a Stat.
constexpr const char* kUpgradePanels[] = {"Panel Acceleration", "Panel Speed", "Panel Handling", "Panel Nitro"};
// The position is the colour id stored in the car's record, so reordering would mark the wrong
// panel.
constexpr const char* kColorPanels[] = {"panelBlack", "panelGrey", "panelBlue", "panelGreen", "panelYellow", "panelWhite", "panelRed"};
// Indexed by stat like the upgrade panels; the spelling has to match the names in the layout.
constexpr const char* kStatTweens[] = {"acclerationTween", "SpeedTween", "HandlingTween", "NitroTween"};
// Indexed by item page, in the same order as the page buttons bound in bindControls().
constexpr const char* kTweenGroups[] = {"grTank", "grRate", "grMulti", "grPolice", "grAcc", "grHandling"};
const char* const kUnits[] = {" s", " Km/h", " Gs", " s"};

std::string shortest(float value) { return engine::Format::shortest(value); }
std::string grouped(long long value) { return engine::Format::grouped(static_cast<std::int64_t>(value)); }

// Dereferenced without a null test, which is why start() calls ProfileManager::init() before
// anything reads the profile.
UserProfile& profile() { return *ProfileManager::userProfile; }

// The default branch serves nitro, so any index other than 0 to 2 reads the nitro table.
float statValue(int car, int stat, int level) {
    switch (stat) {
    case Stat::ACCELERATION: return AllCarDescription::getCarAcceleration(car, level);
    case Stat::SPEED: return AllCarDescription::getCarSpeed(car, level);
    case Stat::HANDLING: return AllCarDescription::getCarHandling(car, level);
    default: return AllCarDescription::getCarNitro(car, level);
    }
}

int statLevel(const CarProfile& car, int stat) {
    switch (stat) {
    case Stat::ACCELERATION: return car.Acceleration();
    case Stat::SPEED: return car.Speed();
    case Stat::HANDLING: return car.Handling();
    default: return car.Nitro();
    }
}

// Stored levels count from 0 and captions from 1: level 0 reads "Level 1", level 3 reads "Level
// 4", and level 4 reads "Max".
std::string levelCaption(int level) {
    switch (level) {
    case 1: return "Level 2";
    case 2: return "Level 3";
    case 3: return "Level 4";
    case 4: return "Max";
    default: return "Level 1";
    }
}

} // namespace

void ShopScripts::bindControls(engine::UiLayout& layout) {
    // Kept because openItemPage() looks up its tween group each time a page opens.
    layout_ = &layout;
    bindHeader(layout);
    // This button opens the buy tab; the purchase itself hangs on btnBuyCar further down.
    btnBuy = &layout.bind<engine::Button>("Button Buy Car");
    btnUpgrade = &layout.bind<engine::Button>("Button Upgrade");
    btnColor = &layout.bind<engine::Button>("Button Color");
    btnItems = &layout.bind<engine::Button>("Button Items");
    btnNext = &layout.bind<engine::Button>("Button Next");
    btnPrev = &layout.bind<engine::Button>("Button Prev");
    btnRace = &layout.bind<engine::Button>("Button Race");
    btnSpecial = &layout.bind<engine::Button>("Button Special");
    btnBuyCar = &layout.bind<engine::Button>("btnBuyCar");
    labelBuycar = &layout.bind<engine::Button>("labelBuycar");
    labelUpgrade = &layout.bind<engine::Button>("labelUpgrade");
    labelColor = &layout.bind<engine::Button>("labelColor");
    labelItems = &layout.bind<engine::Button>("labelItems");
    const char* pageButtons[] = {"Button Nitro Tank", "Button Nitro Rate", "Button Nitro Multi",
                                 "Button Police",     "Button Acceleration", "Button Handling"};
    // The loop position becomes the page number that OnClick passes to openItemPage, so the button
    // names, the panels and the tween groups must share one order.
    for (int k = 0; k < 6; ++k) {
        itemPageButtons[static_cast<std::size_t>(k)] = &layout.bind<engine::Button>(pageButtons[k]);
        panel[static_cast<std::size_t>(k)] = &layout.bind<engine::Control>(MenuControls::row("panel", k));
    }
    moneyText = &layout.bind<engine::Label>("moneyText");
    starText = &layout.bind<engine::Label>("starText");
    labelErrorDes = &layout.bind<engine::Label>("labelErrorDes");
    labelInfo = &layout.bind<engine::Label>("labelInfo");
    labelItemsInfo = &layout.bind<engine::Label>("labelItemsInfo");
    NameOfCarLabel = &layout.bind<engine::Label>("NameOfCarLabel");
    changeLightLabel = &layout.bind<engine::Label>("changeLightLabel");
    // Rows 0 to 3 hold the four stats as they are now and rows 4 to 7 the same stats one level up,
    // so a preview sits at its stat's index plus 4.
    for (int i = 0; i < 8; ++i) {
        LabelIndicatorOfCar[static_cast<std::size_t>(i)] = &layout.bind<engine::Label>(MenuControls::row("LabelIndicatorOfCar", i));
        IndicatorUpdate[static_cast<std::size_t>(i)] = &layout.bind<engine::ProgressBar>(MenuControls::row("IndicatorUpdate", i));
    }
    for (int k = 0; k < 4; ++k) {
        LabelUpdateLevel[static_cast<std::size_t>(k)] = &layout.bind<engine::Label>(MenuControls::row("LabelUpdateLevel", k));
        LabelUpdatePrice[static_cast<std::size_t>(k)] = &layout.bind<engine::Label>(MenuControls::row("LabelUpdatePrice", k));
        upgradeCoin[static_cast<std::size_t>(k)] = &layout.bind<engine::TextureSprite>(MenuControls::row("upgradeCoin", k));
        statBars[static_cast<std::size_t>(k)] = &layout.bind<engine::ProgressBar>(MenuControls::row("statBar", k));
        statTweens_[static_cast<std::size_t>(k)] = &layout.bindTween<engine::TweenFloat>(kStatTweens[k]);
        MenuControls::onClick(layout, kUpgradePanels[k], [this](engine::Control& c) { UpdateCarIndicator(c); });
    }
    for (int c = 0; c < ShopCatalog::COLOR_COUNT; ++c) {
        colorPanels[static_cast<std::size_t>(c)] = &layout.bind<engine::Panel>(kColorPanels[c]);
        btnColors[static_cast<std::size_t>(c)] = &layout.bind<engine::Button>(ShopCatalog::COLOR_BUTTONS[static_cast<std::size_t>(c)]);
        MenuControls::onClick(layout, ShopCatalog::COLOR_BUTTONS[static_cast<std::size_t>(c)],
                              [this](engine::Control& control) { ChangeCarColor(control); });
        // Colour 0 is free and has no price label, so labels are shifted by one: colour 3 uses
        // colorPrice[2].
        if (c > 0) colorPrice[static_cast<std::size_t>(c - 1)] = &layout.bind<engine::Label>(MenuControls::row("colorPrice", c - 1));
    }
    panelError = &layout.bind<engine::Control>("panelError");
    panelUpgrade = &layout.bind<engine::Control>("panelUpgrade");
    panelColor = &layout.bind<engine::Control>("panelColor");
    panelItems = &layout.bind<engine::Control>("panelItems");
    panelBuyCar = &layout.bind<engine::Control>("panelBuyCar");
    panelNamOfCar = &layout.bind<engine::Control>("panelNamOfCar");
    panelLabelCarIndicator = &layout.bind<engine::Control>("panelLabelCarIndicator");
    buyCarButtonPanel = &layout.bind<engine::Control>("buyCarButtonPanel");
    buttonPanel = &layout.bind<engine::Control>("buttonPanel");
    windowsPanel = &layout.bind<engine::Control>("windowsPanel");
    viewCarButton = &layout.bind<engine::Control>("viewCarButton");
    turnOnLightButton = &layout.bind<engine::Control>("turnOnLightButton");
    price = &layout.bind<engine::TextureSprite>("price");
    panelErrorFly_ = &layout.bindTween<engine::TweenVec3>("panelErrorFly");
    labelFly_ = &layout.bindTween<engine::TweenVec3>("labelFly");

    // These names share one handler that branches on the name. A button added here also needs a
    // branch in OnClick, or it ends in the item page search and does nothing.
    const char* dispatched[] = {"Button Next", "Button Prev", "Button Next Items", "Button Prev Items", "Button Back",
                                "Button Color", "Button Upgrade", "Button Buy Car", "Button Items", "Button Race",
                                "Button Special", "Button Nitro Tank", "Button Nitro Rate", "Button Nitro Multi",
                                "Button Police", "Button Acceleration", "Button Handling"};
    for (const char* name : dispatched) MenuControls::onClick(layout, name, [this](engine::Control& c) { OnClick(c); });
    MenuControls::onClick(layout, "btnBuyCar", [this] { BuyCar(); });
    MenuControls::onClick(layout, "viewCarButton", [this] { viewCar(); });
    MenuControls::onClick(layout, "CloseError", [this] { CloseError(); });
    MenuControls::onClick(layout, "turnOnLightButton", [this] { changeLight(); });
    sound = MainMenuSound::create(gameObject());
}

// Read from the profile on each call, so the answer changes as soon as ShopPurchase::buyCar sets
// the flag.
bool ShopScripts::shownCarOwned() const {
    return profile().CarProfile()[static_cast<std::size_t>(carID())].IsBought();
}

void ShopScripts::start() {
    ProfileManager::init();
    sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    sound->mainMusic->play();
    // The screen opens on the buy tab, and a disabled tab button marks the open tab, as in
    // openTab().
    btnBuy->setEnabled(false);
    labelBuycar->setEnabled(false);
    // The profile stores the gameplay id; everything on this screen browses by shop index.
    carIndex = ShopCatalog::toShopCarID(profile().SelectedCar());
    // All models are switched off first so that only the selected one is left standing.
    for (engine::GameObject* car : cars)
        if (car) car->setActive(false);
    // The list may be shorter than the index or hold a null entry; then no model is shown and the
    // rest of the screen still works.
    if (carIndex < static_cast<int>(cars.size()) && cars[static_cast<std::size_t>(carIndex)])
        cars[static_cast<std::size_t>(carIndex)]->setActive(true);
    // A full paint, including the high materials that the per-frame paint leaves out.
    paintShownCar(true);
    NameOfCarLabel->show();
    NameOfCarLabel->setText(ShopCatalog::carName(carIndex));
    LoadCarIndicator();
    startStatBars();
    LoadCarPrice();
    LoadUpdateLevel();
    btnRace->setEnabled(!MenuStatics::isLoadingShop && (shownCarOwned() || carIndex == 0));
    starText->setText(std::to_string(profile().getNumberStar()));
    LoadColor();
    GameData::resetData();
    // The slots the last race used are empty now; the kept record follows.
    profile().saveEquippedPowerUps();
    LevelLoader::isLoading = false;
    // The button needs both a loaded offer profile and at least one offer in it.
    btnSpecial->setVisible(ProfileManager::offerProfile && !ProfileManager::offerProfile->offerProfileList.empty());
    changeLightLabel->setText(freeLookCam && freeLookCam->flareLayer && freeLookCam->flareLayer->activeSelf() ? "LIGHT: ON" : "LIGHT: OFF");
    // The slots are drawn only now that the last race's used items have left them.
    if (itemsMenu) itemsMenu->setUp();
}

void ShopScripts::update() {
    if (carIndex == 0) btnBuyCar->hide();
    if (shownCarOwned()) {
        // Browsing to an owned car selects it for the race. The comparison avoids writing the same
        // selection to the profile each frame.
        if (profile().SelectedCar() != carID()) profile().SelectedCar(carID());
        paintShownCar(false);
        btnUpgrade->setEnabled(true);
        // While this flag is set, racing stays blocked even with an owned car; onDestroy() clears
        // it.
        if (MenuStatics::isLoadingShop) {
            btnRace->setEnabled(false);
        } else {
            btnRace->setEnabled(true);
            btnSpecial->hide();
        }
    } else {
        btnUpgrade->setEnabled(false);
        btnRace->setEnabled(false);
    }
    // Read once and kept, because the answer is needed again for the back sound further down.
    const bool backKey = MenuControls::backKeyReleased();
    if (backKey) {
        // Back has two steps: in the look-around view, where auto rotation is off, it returns to
        // the garage, and otherwise it leaves the scene.
        if (!freeLookCam || freeLookCam->IsAutoRotation())
            leave("Load");
        else
            changeView(false);
    } else {
        updateInfo();
    }
    // Shown here only provisionally: LoadCarPrice() later in this frame ties the coin to the buy
    // button's visibility, so it must stay after this.
    price->show();
    price->setTexture(ShopCatalog::isCashCar(carIndex) ? "menu_icon_cash" : "menu_icon_coin");
    // The table price is a float and is cut to a whole number for the caption.
    btnBuyCar->setText(grouped(static_cast<long long>(AllCarDescription::getCarPrice(carID()))));
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    moneyText->setText(grouped(profile().Money()));
    if (backKey) sound->BackSound();
    // Order matters for the price tags: ColorSelected() hides the chosen colour's tag, then
    // LoadColor() sets each tag by whether that colour is bought and has the last word.
    ColorSelected();
    LoadCarIndicator();
    LoadColor();
    LoadCarPrice();
    // The car at shop index 10 has no colour choice. Its tags are hidden after LoadColor(), which
    // would otherwise show them again.
    for (engine::Button* b : btnColors) b->setVisible(carIndex != 10);
    if (carIndex == 10)
        for (engine::Label* tag : colorPrice) tag->hide();
}

void ShopScripts::onDestroy() {
    // Car, upgrade and item purchases don't flush by themselves, so this covers them when the
    // screen closes.
    engine::Preferences::store().flush();
    MenuStatics::isLoadingShop = false;
}

void ShopScripts::leave(const char* scene) { AutoFade::LoadLevel(scene); }

// Most buttons are told apart by name; the six item page buttons are found by comparing addresses
// with the bound pointers, which yields the page number at once.
void ShopScripts::OnClick(engine::Control& control) {
    const std::string& name = control.name();
    auto click = [this] { sound->ButtonClick(); };
    if (name == "Button Next") {
        NextCar();
        click();
    } else if (name == "Button Prev") {
        PrevCar();
        click();
    } else if (name == "Button Next Items") {
        NextItems();
        click();
    } else if (name == "Button Prev Items") {
        PreviousItems();
        click();
    } else if (name == "Button Back") {
        sound->BackSound();
        // The same two steps as the back key in update(): leave the look-around view first, then
        // the scene.
        if (freeLookCam && !freeLookCam->IsAutoRotation()) {
            changeView(false);
        } else {
            leave("Load");
            engine::Preferences::store().flush();
        }
    } else if (name == "Button Color" || name == "Button Upgrade" || name == "Button Buy Car" || name == "Button Items") {
        click();
        // The last choice needs no test, since the enclosing condition admits only these four
        // names.
        openTab(name == "Button Color" ? btnColor : name == "Button Upgrade" ? btnUpgrade : name == "Button Buy Car" ? btnBuy : btnItems);
    } else if (name == "Button Race") {
        click();
        leave("PowerUpMenu");
    } else if (name == "Button Special") {
        click();
        // Taken before leave() starts the change, while the garage is still the active scene.
        MenuStatics::offerPreviousLevel = engine::SceneManager::activeSceneName();
        leave("OfferMenu");
    } else {
        for (int k = 0; k < 6; ++k)
            if (&control == itemPageButtons[static_cast<std::size_t>(k)]) {
                click();
                openItemPage(k);
                return;
            }
    }
}

// Switches the four tabs. Visibility is set panel by panel because the tabs differ in what they
// share: the car's name stays on three of them, the indicator labels on two.
void ShopScripts::openTab(engine::Button* tab) {
    engine::Button* tabs[] = {btnBuy, btnUpgrade, btnColor, btnItems};
    engine::Button* captions[] = {labelBuycar, labelUpgrade, labelColor, labelItems};
    for (int i = 0; i < 4; ++i) {
        // The open tab's button is the disabled one. CloseError() reads this state back to learn
        // which tab is open, so it is more than decoration.
        tabs[i]->setEnabled(tabs[i] != tab);
        captions[i]->setEnabled(tabs[i] != tab);
    }
    auto showCarModel = [this] {
        if (carIndex < static_cast<int>(cars.size()) && cars[static_cast<std::size_t>(carIndex)])
            cars[static_cast<std::size_t>(carIndex)]->setActive(true);
    };
    if (tab == btnBuy) {
        panelBuyCar->show();
        panelUpgrade->hide();
        panelColor->hide();
        panelItems->hide();
        panelNamOfCar->show();
        btnNext->show();
        btnPrev->show();
        panelLabelCarIndicator->show();
        showCarModel();
        viewCarButton->show();
        // The starting car at index 0 gets no buy button. For other cars LoadCarPrice() hides it
        // again in the next update if the car is owned.
        btnBuyCar->setVisible(carIndex != 0);
    } else if (tab == btnUpgrade) {
        panelBuyCar->hide();
        panelUpgrade->show();
        panelColor->hide();
        panelItems->hide();
        panelNamOfCar->show();
        btnNext->hide();
        btnPrev->hide();
        panelLabelCarIndicator->show();
        showCarModel();
        // The preview rows are filled only by this call, so they would show an earlier car's
        // figures without it.
        LoadUpdateCarIndicator();
        viewCarButton->hide();
    } else if (tab == btnColor) {
        panelBuyCar->hide();
        panelUpgrade->hide();
        panelColor->show();
        panelItems->hide();
        panelNamOfCar->show();
        panelLabelCarIndicator->hide();
        showCarModel();
        viewCarButton->show();
    } else {
        panelBuyCar->hide();
        panelUpgrade->hide();
        panelColor->hide();
        panelItems->show();
        panelNamOfCar->hide();
        btnNext->hide();
        btnPrev->hide();
        viewCarButton->hide();
        // The items tab opens on the first page, whichever page was shown last.
        openItemPage(0);
        viewCarButton->hide();
        btnBuyCar->hide();
    }
}

void ShopScripts::openItemPage(int kind) {
    // The page number indexes the tween groups, panels and buttons below, so it is checked before
    // any of them.
    if (kind < 0 || kind >= 6) return;
    labelItemsInfo->setText(ItemsMenu::info(kind));
    labelFly_->play();
    layout_->bindTweenGroup(kTweenGroups[kind]).play();
    for (int k = 0; k < 6; ++k) {
        // One pass shows the wanted panel and hides the other five, and disables only the button
        // of the page now open.
        panel[static_cast<std::size_t>(k)]->setVisible(k == kind);
        itemPageButtons[static_cast<std::size_t>(k)]->setEnabled(k != kind);
    }
    // NextItems() and PreviousItems() step from this value, so it has to follow each page change.
    index = kind;
    labelInfo->setText(ItemsMenu::title(kind));
}

// Pages wrap around: after 5 comes 0, and PreviousItems() goes from 0 to 5.
void ShopScripts::NextItems() { openItemPage(index >= 5 ? 0 : index + 1); }
void ShopScripts::PreviousItems() { openItemPage(index <= 0 ? 5 : index - 1); }

// Swaps the displayed car and refreshes all that depends on it. Nothing is selected or bought
// here; update() selects the car if it is owned.
void ShopScripts::showCar(int shopIndex) {
    // Clears the rotation so that the next car starts from the same angle instead of the last
    // one's.
    transform().setLocalRotation(engine::Quat::euler(0.0f, 0.0f, 0.0f));
    // The old model must be switched off before carIndex changes, since its index is lost
    // afterwards.
    if (carIndex < static_cast<int>(cars.size()) && cars[static_cast<std::size_t>(carIndex)])
        cars[static_cast<std::size_t>(carIndex)]->setActive(false);
    carIndex = shopIndex;
    if (carIndex < static_cast<int>(cars.size()) && cars[static_cast<std::size_t>(carIndex)])
        cars[static_cast<std::size_t>(carIndex)]->setActive(true);
    NameOfCarLabel->show();
    NameOfCarLabel->setText(ShopCatalog::carName(carIndex));
    // Needs the new carIndex, because both the stored colour and the material slots are found
    // through it.
    paintShownCar(true);
    startStatBars();
    LoadCarIndicator();
    LoadUpdateLevel();
    LoadCarPrice();
}

// The remainder wraps the last car to 0. PrevCar() tests for a negative index instead, because -1
// % n is -1 in C++, not the last index.
void ShopScripts::NextCar() { showCar((carIndex + 1) % ShopCatalog::CAR_COUNT); }
void ShopScripts::PrevCar() { showCar(carIndex - 1 < 0 ? ShopCatalog::CAR_COUNT - 1 : carIndex - 1); }

void ShopScripts::LoadCarPrice() {
    // Shows the button first and lets the next condition take it away, so a button hidden on an
    // earlier frame returns once no reason to hide it remains.
    if (carIndex != 0) btnBuyCar->show();
    // The buy button belongs to the price plate: not over the other tabs' panels.
    if ((freeLookCam && !freeLookCam->IsAutoRotation()) || shownCarOwned() || !panelBuyCar->visible()) btnBuyCar->hide();
    // An owned car has no price, so no coin beside it.
    price->setVisible(btnBuyCar->visible());
}

// Takes the level the car has and shows the cost of the next one: level 1 shows the price of level
// 2. From level 4 up there is no next level, so the text is emptied and the coin hidden.
void ShopScripts::showUpgradePrice(int stat, int level) {
    const auto k = static_cast<std::size_t>(stat);
    const bool maxed = level >= 4;
    LabelUpdatePrice[k]->setText(maxed ? std::string() : grouped(ShopPurchase::upgradePrice(carID(), static_cast<Stat>(stat), level + 1)));
    upgradeCoin[k]->setVisible(!maxed);
}

// Paints the car from the colour in its record, not from a value passed in, so the profile must be
// updated first. With allLevels false only the colour and low materials are set, which is what
// update() does each frame for an owned car.
void ShopScripts::paintShownCar(bool allLevels) {
    int c = profile().CarProfile()[static_cast<std::size_t>(carID())].Color();
    if (c < 0 || c >= ShopCatalog::COLOR_COUNT) c = 0; // a damaged record paints black
    const glm::vec4& colour = colors[static_cast<std::size_t>(c)];
    const auto at = static_cast<std::size_t>(carIndex);
    // The material lists are checked for length and null one by one, as a car need not have an
    // entry in each.
    if (at < colorMaterial.size() && colorMaterial[at]) colorMaterial[at]->setColor(colour);
    if (at < lowMaterial.size() && lowMaterial[at]) lowMaterial[at]->setColor(colour);
    if (!allLevels) return;
    // The car at shop index 14 has two high materials, in slots 14 and 15. The size test covers
    // both; with a shorter list it is painted through slot 14 like other cars.
    if (carIndex == 14 && HighColorMaterial.size() > 15) {
        // The second material doesn't take the chosen colour: it is NAVY for colour 2 and the
        // first palette colour for the rest.
        HighColorMaterial[15]->setColor(c == 2 ? NAVY : colors[0]);
        HighColorMaterial[14]->setColor(colour);
    } else if (at < HighColorMaterial.size() && HighColorMaterial[at]) {
        HighColorMaterial[at]->setColor(colour);
    }
}

// A result of NOTHING, as for a car already owned, changes nothing on screen beyond the click
// sound.
void ShopScripts::BuyCar() {
    sound->ButtonClick();
    const PurchaseResult result = ShopPurchase::buyCar(profile(), carIndex);
    if (result.bought()) {
        // Done at once rather than left to the next update(), which arrives at the same state from
        // the profile.
        btnBuyCar->hide();
        btnRace->setEnabled(true);
        paintShownCar(false);
    } else if (result.shortOfMoney()) {
        ShowError();
        labelErrorDes->setText(result.message);
    }
}

// Only opens the panel; callers set labelErrorDes themselves with the message from the purchase.
void ShopScripts::ShowError() {
    panelErrorFly_->play();
    panelError->show();
    viewCarButton->hide();
}

void ShopScripts::CloseError() {
    sound->ButtonClick();
    // Both buttons enabled means neither the colour nor the buy tab is open, as the open tab's
    // button is disabled. The view button then stays hidden, for instance after a refused upgrade.
    if (!(btnColor->enabled() && btnBuy->enabled())) viewCarButton->show();
    panelError->hide();
}

// Works as a toggle: auto rotation on means the normal garage view, so its value is passed as the
// wish to enter the look-around view. Without a camera it asks to enter.
void ShopScripts::viewCar() { changeView(freeLookCam ? freeLookCam->IsAutoRotation() : true); }

// True enters the look-around view and false restores the garage. Each thing hidden or moved in
// one branch is put back in the other, so a change to one needs its counterpart.
void ShopScripts::changeView(bool value) {
    // The stand holds still while the player looks around the car.
    if (auto* stand = gameObject().getComponent<TurningStand>()) stand->setEnabled(!value);
    if (value) {
        viewCarButton->hide();
        // This flag is also how the rest of the screen knows the view: both back handlers and
        // LoadCarPrice() read it.
        if (freeLookCam) freeLookCam->IsAutoRotation(false);
        buyCarButtonPanel->hide();
        buttonPanel->hide();
        windowsPanel->hide();
        if (cameraPath) cameraPath->setActive(false);
        if (freeLookCam) {
            freeLookCam->resetCamera();
            if (freeLookCam->pivotObject) freeLookCam->pivotObject->transform().setLocalPosition({0.0f, 0.5f, 9.0f});
        }
        turnOnLightButton->show();
    } else {
        viewCarButton->show();
        if (freeLookCam) freeLookCam->IsAutoRotation(true);
        buyCarButtonPanel->show();
        buttonPanel->show();
        windowsPanel->show();
        // The garage position of the pivot, the counterpart of (0, 0.5, 9) used while looking
        // around.
        if (freeLookCam && freeLookCam->pivotObject) freeLookCam->pivotObject->transform().setLocalPosition({0.0f, 1.5f, 6.0f});
        if (cameraPath) cameraPath->setActive(true);
        turnOnLightButton->hide();
    }
}

void ShopScripts::changeLight() {
    sound->ButtonClick();
    if (!freeLookCam || !freeLookCam->flareLayer) return;
    engine::GameObject* flare = freeLookCam->flareLayer;
    flare->setActive(!flare->activeSelf());
    // Read after the toggle, so the caption names the new state.
    changeLightLabel->setText(flare->activeSelf() ? "LIGHT: ON" : "LIGHT: OFF");
}

// ---- paint ----------------------------------------------------------------------------------

void ShopScripts::LoadColor() {
    // A tag is visible exactly while its colour is not bought. The loop starts at 1 because colour
    // 0 has no tag.
    const CarProfile& car = profile().CarProfile()[static_cast<std::size_t>(carID())];
    for (int k = 1; k < ShopCatalog::COLOR_COUNT; ++k) colorPrice[static_cast<std::size_t>(k - 1)]->setVisible(!car.isColorBought(k));
}

void ShopScripts::ColorSelected() {
    const int c = profile().CarProfile()[static_cast<std::size_t>(carID())].Color();
    // An out-of-range colour leaves the marks as they are, whereas paintShownCar() falls back to
    // colour 0.
    if (c < 0 || c >= ShopCatalog::COLOR_COUNT) return;
    const auto choose = engine::UiResources::texture("choose");
    const auto none = engine::UiResources::texture("none");
    for (int k = 0; k < ShopCatalog::COLOR_COUNT; ++k) {
        // The textures may be missing; such a panel keeps its present background.
        const auto& image = k == c ? choose : none;
        if (image) colorPanels[static_cast<std::size_t>(k)]->setBackground(*image);
    }
    if (c >= 1) colorPrice[static_cast<std::size_t>(c - 1)]->hide();
}

void ShopScripts::ChangeCarColor(engine::Control& control) {
    // Stays -1 if no name matches. chooseColor() then answers NOTHING, and the test at the end
    // skips the repaint.
    int colorID = -1;
    for (int k = 0; k < ShopCatalog::COLOR_COUNT; ++k)
        if (control.name() == ShopCatalog::COLOR_BUTTONS[static_cast<std::size_t>(k)]) colorID = k;
    const PurchaseResult result = ShopPurchase::chooseColor(profile(), carIndex, colorID);
    if (result.shortOfMoney()) {
        ShowError();
        labelErrorDes->setText(result.message);
        return;
    }
    // Repaints for NOTHING as well as BOUGHT, because putting on a free or owned colour reports
    // NOTHING yet changes the record.
    if (colorID >= 0) paintShownCar(true);
}

// ---- stats and upgrades ---------------------------------------------------------------------

void ShopScripts::LoadCarIndicator() {
    const int car = carID();
    const CarProfile& record = profile().CarProfile()[static_cast<std::size_t>(car)];
    // Starts at 1 because the acceleration label shows a time that ShopCatalog supplies by shop
    // index, not the table figure used for the bars.
    for (int k = 1; k < 4; ++k)
        LabelIndicatorOfCar[static_cast<std::size_t>(k)]->setText(shortest(statValue(car, k, statLevel(record, k))) + kUnits[k]);
    LabelIndicatorOfCar[0]->setText(ShopCatalog::accelerationTime(carIndex, record.Acceleration()) + " s");
}

void ShopScripts::startStatBars() {
    const int car = carID();
    const CarProfile& record = profile().CarProfile()[static_cast<std::size_t>(car)];
    // Scales the figures for the bars: acceleration by 1.6, speed by 420, nitro by 25, and
    // handling as it is. A speed of 315 gives 315 / 420 = 0.75.
    const float ends[] = {statValue(car, 0, record.Acceleration()) / 1.6f, statValue(car, 1, record.Speed()) / 420.0f,
                          statValue(car, 2, record.Handling()), statValue(car, 3, record.Nitro()) / 25.0f};
    for (int k = 0; k < 4; ++k) {
        // The cast relies on bindControls() having bound each of these entries as a TweenFloat.
        auto* tween = static_cast<engine::TweenFloat*>(statTweens_[static_cast<std::size_t>(k)]);
        tween->setEndValue(ends[k]);
        tween->play();
    }
}

void ShopScripts::LoadUpdateLevel() {
    const int car = carID();
    const CarProfile& record = profile().CarProfile()[static_cast<std::size_t>(car)];
    for (int k = 0; k < 4; ++k) {
        const int level = statLevel(record, k);
        showUpgradePrice(k, level);
        // A level outside 0 to 4 is captioned like level 0.
        LabelUpdateLevel[static_cast<std::size_t>(k)]->setText(levelCaption(level >= 0 && level <= 4 ? level : 0));
    }
}

// Fills the upgrade tab's pairs of bars and labels, present level against next. The preview rows
// are written nowhere else here, so it has to run after each upgrade.
void ShopScripts::LoadUpdateCarIndicator() {
    const int car = carID();
    const CarProfile& record = profile().CarProfile()[static_cast<std::size_t>(car)];
    // Acceleration and speed use fixed scales, so cars can be compared with each other; handling
    // and nitro are measured against this car's own level 4, so they reach 1 when fully upgraded.
    auto ratio = [car](int k, int level) {
        const float v = statValue(car, k, level);
        switch (k) {
        case 0: return v / 1.6f;
        case 1: return v / 420.0f;
        default: {
            const float top = statValue(car, k, 4);
            // A level 4 figure of zero gives an empty bar instead of a division by zero.
            return top != 0.0f ? v / top : 0.0f;
        }
        }
    };
    for (int k = 0; k < 4; ++k) {
        const int level = statLevel(record, k);
        // Stops at 4, so on a maxed stat both bars and both figures agree and the "> " mark is
        // dropped.
        const int next = level < 4 ? level + 1 : 4;
        IndicatorUpdate[static_cast<std::size_t>(k)]->setValue(ratio(k, level));
        IndicatorUpdate[static_cast<std::size_t>(k + 4)]->setValue(ratio(k, next));
        const std::string mark = level < 4 ? "> " : "";
        if (k == 0) {
            LabelIndicatorOfCar[0]->setText(ShopCatalog::accelerationTime(carIndex, level) + " s");
            // The one preview written without a space before its unit.
            const char* unit = carIndex == 1 && level == 3 ? "s" : " s";
            LabelIndicatorOfCar[4]->setText(mark + ShopCatalog::accelerationTime(carIndex, next) + unit);
        } else {
            LabelIndicatorOfCar[static_cast<std::size_t>(k)]->setText(shortest(statValue(car, k, level)) + kUnits[k]);
            LabelIndicatorOfCar[static_cast<std::size_t>(k + 4)]->setText(mark + shortest(statValue(car, k, next)) + kUnits[k]);
        }
    }
}

// Finds the stat by the clicked panel's name, then tries to buy one level. Each path after a match
// breaks out of the loop, so the refresh at the end runs whether or not anything was bought.
void ShopScripts::UpdateCarIndicator(engine::Control& control) {
    for (int k = 0; k < 4; ++k) {
        if (control.name() != kUpgradePanels[k]) continue;
        sound->ButtonClick();
        // Two clicks in one frame buy one level.
        if (lastUpgradeFrame_[k] == engine::Time::frameCount()) break;
        const int car = carID();
        CarProfile& record = profile().CarProfile()[static_cast<std::size_t>(car)];
        const int level = statLevel(record, k);
        if (level == 4) {
            LabelUpdateLevel[static_cast<std::size_t>(k)]->setText("Max");
            showUpgradePrice(k, level);
            break;
        }
        // Level 4 was dealt with above, so what gets past this line is 0 to 3, the range
        // buyUpgrade() accepts.
        if (level < 0 || level > 4) break;
        showUpgradePrice(k, level);
        const PurchaseResult result = ShopPurchase::buyUpgrade(profile(), carIndex, static_cast<Stat>(k));
        if (result.bought()) {
            // Set only on success, so a refused click doesn't block another try in the same frame.
            lastUpgradeFrame_[k] = engine::Time::frameCount();
            // The level was copied before the purchase and buyUpgrade() adds exactly one, so this
            // equals the stored value: a stat bought at level 3 is now 4 and reads "Max".
            const int now = level + 1;
            LabelUpdateLevel[static_cast<std::size_t>(k)]->setText(levelCaption(now));
            showUpgradePrice(k, now);
        } else if (result.shortOfMoney()) {
            ShowError();
            labelErrorDes->setText(result.message);
        }
        break;
    }
    LoadUpdateCarIndicator();
}

} // namespace vantorel
