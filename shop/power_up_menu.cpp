/*
 * Sells boosters by id: the same id indexes the card arrays and HANDLERS, and selects the flag in
 * GameData and the price in ShopCatalog. start turns the profile's bought boosters into flags and
 * marks their cards as owned; select does the same for a new purchase and charges for it. play
 * hands the selected map to the Loading scene through SceneLoader::scene. bindControls must run
 * before start and update, since both use what it stores.
 */
#include "shop/power_up_menu.hpp"

#include "data/game_data.hpp"
#include "data/lobby_names.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "engine/ui/tween.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"
#include "shell/level_loader.hpp"
#include "shell/scene_loader.hpp"
#include "shop/shop_purchase.hpp"

namespace vantorel {

// Must map ids to flags exactly as setFlag does, because start shows a card as owned from this
// value. An unknown id reads as false.
bool PowerUpMenu::flag(int id) {
    switch (id) {
    case 0: return GameData::IsDoubleNitro();
    case 1: return GameData::IsDoubleReward();
    case 2: return GameData::IsNitroFull();
    case 3: return GameData::IsTuningKit();
    case 4: return GameData::IsStartFirst();
    case 5: return GameData::IsAutoSteer();
    case 6: return GameData::IsProtectedFromCrash();
    case 7: return GameData::IsDoubleScore();
    default: return false;
    }
}

void PowerUpMenu::setFlag(int id, bool v) {
    switch (id) {
    case 0: GameData::IsDoubleNitro(v); break;
    case 1: GameData::IsDoubleReward(v); break;
    case 2: GameData::IsNitroFull(v); break;
    case 3: GameData::IsTuningKit(v); break;
    case 4: GameData::IsStartFirst(v); break;
    case 5: GameData::IsAutoSteer(v); break;
    case 6: GameData::IsProtectedFromCrash(v); break;
    case 7: GameData::IsDoubleScore(v); break;
    default: break;
    }
}

// Only raises flags and never clears one, so a flag already set stays set when the booster isn't
// bought.
void PowerUpMenu::checkPowerUp() {
    for (int id = 0; id < ShopCatalog::BOOSTER_COUNT; ++id)
        if (ProfileManager::userProfile->isPowerUpBought(id)) setFlag(id, true);
}

void PowerUpMenu::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    for (int id = 0; id < ShopCatalog::BOOSTER_COUNT; ++id) {
        const auto at = static_cast<std::size_t>(id);
        powerUp[at] = &layout.bind<engine::Button>(MenuControls::row("powerUp", id));
        powerUpButton[at] = &layout.bind<engine::Button>(HANDLERS[at]);
        powerUpMoneyLabel[at] = &layout.bind<engine::Label>(MenuControls::row("powerUpMoneyLabel", id));
        powerUpCoin[at] = &layout.bind<engine::Control>(MenuControls::row("powerUpCoin", id));
        MenuControls::onClick(layout, HANDLERS[at], [this, id] { select(id); });
    }
    rightButton = &layout.bind<engine::Control>("rightButtonClick");
    leftButton = &layout.bind<engine::Control>("leftButtonClick");
    powerUpPanel[0] = &layout.bind<engine::Control>("powerUpPanel_0");
    powerUpPanel[1] = &layout.bind<engine::Control>("powerUpPanel_1");
    scrollPanel = &layout.bind<engine::ScrollPanel>("scrollPanel");
    // The header keeps this as the base type engine::Tween and turnTo casts it back unchecked, so
    // what is bound here must stay a TweenVec2.
    scrollTween_ = &layout.bindTween<engine::TweenVec2>("scrollTween");
    MenuControls::onClick(layout, "leftButtonClick", [this] { leftButtonClick(); });
    MenuControls::onClick(layout, "rightButtonClick", [this] { rightButtonClick(); });
    MenuControls::onClick(layout, "play", [this] { play(); });
    MenuControls::onClick(layout, "back", [this] { back(); });
    audioSource = MainMenuSound::addSource(gameObject(), "audioSource", MainMenuSound::kMenuMusic, true);
    click = MainMenuSound::addSource(gameObject(), "click", MainMenuSound::kClickSound, false);
}

void PowerUpMenu::start() {
    ProfileManager::init();
    // Must come before the loop, which reads the flags and not the profile.
    checkPowerUp();
    for (int id = 0; id < ShopCatalog::BOOSTER_COUNT; ++id)
        if (flag(id)) showOwned(id);
    audioSource->setVolume(MainMenuSound::musicVolume());
    audioSource->play();
    click->setVolume(MainMenuSound::soundVolume());
    // Outside single-player play only the first page is left, so the arrows that turn pages go
    // too.
    if (!GameData::isSinglePlayer) {
        leftButton->hide();
        rightButton->hide();
        powerUpPanel[1]->hide();
    }
    LobbyNames::fakePlayerName.clear();
}

void PowerUpMenu::update() {
    if (MenuControls::backKeyReleased()) {
        LevelLoader::isLoading = true;
        AutoFade::LoadLevel("Load");
        return;
    }
    updateInfo();
}

void PowerUpMenu::showOwned(int id) {
    const auto at = static_cast<std::size_t>(id);
    powerUp[at]->setEnabled(false);
    powerUpButton[at]->setEnabled(false);
    powerUpMoneyLabel[at]->hide();
    // Bought for this race: the button says so, with no price or coin left on it.
    powerUpCoin[at]->hide();
    powerUpButton[at]->setText("OWNED");
}

void PowerUpMenu::select(int id) {
    MainMenuSound::replay(*click);
    UserProfile& profile = *ProfileManager::userProfile;
    // Owned already (a second click in the same frame, or a booster bought outside single-player
    // play): shown as owned again, never charged again.
    if (profile.isPowerUpBought(id)) {
        showOwned(id);
        setFlag(id, true);
        return;
    }
    // Exactly the price is enough: booster 3 costs 10000, so 9999 coins lead to addMoney and 10000
    // buy it.
    if (profile.Money() < ShopCatalog::boosterPrice(id)) {
        addMoney();
        return;
    }
    showOwned(id);
    setFlag(id, true);
    ShopPurchase::buyBooster(profile, id);
}

// Starts from the current position, so a click during a running turn carries on from there without
// a jump.
void PowerUpMenu::turnTo(float target) {
    auto* tween = static_cast<engine::TweenVec2*>(scrollTween_);
    tween->setStartValue(scrollPanel->scrollPosition());
    tween->setEndValue({target, 0.0f});
    tween->play();
}

// The pages rest at 0 and 760, and both arrows wrap around: from 0, left goes to 760, and from
// 760, right goes to 0. The margin of 100 absorbs a position not exactly at an end. From 400, in
// mid turn, left goes to 0 and right to 760.
void PowerUpMenu::leftButtonClick() { turnTo(scrollPanel->scrollPosition().x > 100.0f ? 0.0f : 760.0f); }
void PowerUpMenu::rightButtonClick() { turnTo(scrollPanel->scrollPosition().x > 660.0f ? 0.0f : 760.0f); }

void PowerUpMenu::play() {
    MainMenuSound::replay(*click);
    // Set before the scene change, so the path is there when Loading starts.
    SceneLoader::scene = GameData::getMapPath(GameData::selectedMap);
    engine::SceneManager::loadScene("Loading");
}

void PowerUpMenu::back() {
    MainMenuSound::replay(*click);
    LevelLoader::isLoading = true;
    AutoFade::LoadLevel("Load");
}

} // namespace vantorel
