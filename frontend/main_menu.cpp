/*
 * Runs the hub screen from bound controls, profile data and button clicks. bindControls has to
 * come first, because start, update and the click handlers all use the pointers it stores. start
 * loads the profiles, fills the badges and the title block, picks one offer and launches
 * eventTeaser, which fills the event block three seconds later. Those two leave their end times in
 * offerEndTime and eventEndTime, and update turns both into countdown texts each frame. The
 * handlers either swap the panels of this screen or ask AutoFade for another scene, leaving what
 * that scene needs to know in MenuStatics.
 */
#include "frontend/main_menu.hpp"

#include <algorithm>
#include <cctype>

#include "data/event_description.hpp"
#include "data/event_profile.hpp"
#include "data/game_data.hpp"
#include "data/offer_profile.hpp"
#include "data/profile_manager.hpp"
#include "data/quest_profile.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/core/scene_manager.hpp"
#include "engine/platform/device.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/atlas_sprite.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/text_box.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/menu_text.hpp"
#include "shell/auto_fade.hpp"
#include "shell/level_loader.hpp"

namespace vantorel {
namespace {

// Text of nothing but whitespace gives an empty string; without the npos test substr would throw
// out_of_range. For "  Al " first is 2 and the last kept character is 3, so the length is 3 - 2 +
// 1 = 2.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n\f\v") - first + 1);
}

std::string lowered(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // the bytes of non-ASCII names can be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

} // namespace

const engine::DateTime MainMenu::currentTime = engine::DateTime::fromCivil(2015, 1, 1, 0, 0, 0);
// Both functions are empty until somebody assigns them, so start tests them before the call;
// calling an empty std::function throws.
std::function<int()> MainMenu::achievementCount;
std::function<int()> MainMenu::giftCount;

// Each result lies between 0 and 9, below kOfferImages, so start can index offerImage with it
// unchecked. A new picture needs a case here and a larger kOfferImages.
int MainMenu::offerImageIndex(int carName) {
    switch (carName) {
    case GameData::BUGATTI_VEYRON: return 0;
    case GameData::FERRARI_458_ITALIA: return 7;
    case GameData::FERRARI_FXX: return 9;
    case GameData::LAMBORGHINI_LP560: return 3;
    case GameData::LAMBORGHINI_SESTO_ELEMENTO: return 4;
    case GameData::LAMBORGHINI_VENENO: return 2;
    case GameData::MASERATI_GRAN_TURISMO: return 8;
    case GameData::MERCEDES_BENZ_SLS: return 5;
    case GameData::PAGANI_ZONDA: return 1;
    case GameData::PORSCHE_911: return 6;
    default: return 0;
    }
}

void MainMenu::bindControls(engine::UiLayout& layout) {
    using engine::Control;
    bindHeader(layout);
    RegisterModeDialog = &layout.bind<Control>("RegisterModeDialog");
    ConfirmDialog = &layout.bind<Control>("ConfirmDialog");
    SettingDialog = &layout.bind<Control>("SettingDialog");
    careerPanel = &layout.bind<Control>("careerPanel");
    checkNameDialog = &layout.bind<Control>("checkNameDialog");
    txtName = &layout.bind<engine::TextBox>("txtName");
    btnSetting = &layout.bind<engine::Button>("btnSetting");
    btnCarrer = &layout.bind<engine::Button>("btnCarrer");
    achivementFrame = &layout.bind<Control>("achivementFrame");
    achivementNumber = &layout.bind<engine::Label>("achivementNumber");
    questFrame = &layout.bind<Control>("questFrame");
    questNumber = &layout.bind<engine::Label>("questNumber");
    giftFrame = &layout.bind<Control>("giftFrame");
    giftNumber = &layout.bind<engine::Label>("giftNumber");
    for (int i = 0; i < kTitles; ++i) titleImage[static_cast<std::size_t>(i)] = "menu_title_" + std::to_string(i);
    titleIcon = &layout.bind<engine::TextureSprite>("titleIcon");
    titleProgress = &layout.bind<engine::AtlasSprite>("titleProgress");
    titleLabel = &layout.bind<engine::Label>("titleLabel");
    titleScore = &layout.bind<engine::Label>("titleScore");
    // mapEvent has eight slots, so MAP_COUNT must not grow past 8 without the array growing too.
    for (int i = 0; i < GameData::MAP_COUNT; ++i) mapEvent[static_cast<std::size_t>(i)] = &layout.bind<Control>(MenuControls::row("mapEvent", i));
    loadingEvent = &layout.bind<Control>("loadingEvent");
    mapLabel = &layout.bind<engine::Label>("mapLabel");
    eventTime = &layout.bind<engine::Label>("eventTime");
    for (int i = 0; i < kOfferImages; ++i) offerImage[static_cast<std::size_t>(i)] = &layout.bind<Control>(MenuControls::row("offerImage", i));
    offerTime = &layout.bind<engine::Label>("offerTime");
    offerPanel = &layout.bind<Control>("offerPanel");
    zandovarEventIcon = &layout.bind<Control>("zandovarEventIcon");

    // Both the career and the settings buttons are bound by their fields' names.
    MenuControls::onClick(layout, "btnCarrer", [this] { singleplayerOnClick(); });
    MenuControls::onClick(layout, "btnSetting", [this] { optionOnClick(); });
    MenuControls::onClick(layout, "offerPanel", [this] { offerOnClick(); });
    // Control names paired with the methods they call. A name here must match a control in the
    // layout exactly.
    const std::pair<const char*, void (MainMenu::*)()> handlers[] = {
        {"closeSettings", &MainMenu::closeSettings},
        {"quickRaceOnClick", &MainMenu::quickRaceOnClick},
        {"multiplayerOnClick", &MainMenu::multiplayerOnClick},
        {"ShopOnClick", &MainMenu::ShopOnClick},
        {"achievementOnClick", &MainMenu::achievementOnClick},
        {"titleOnClick", &MainMenu::titleOnClick},
        {"rankingOnClick", &MainMenu::rankingOnClick},
        {"questOnClick", &MainMenu::questOnClick},
        {"giftOnClick", &MainMenu::giftOnClick},
        {"eventOnClick", &MainMenu::eventOnClick},
        {"moreGamesOnClick", &MainMenu::moreGamesOnClick},
        {"moreGames_1", &MainMenu::moreGames_1},
        {"moreGames_2", &MainMenu::moreGames_2},
        {"RegisterOnClick", &MainMenu::RegisterOnClick},
        {"closeCheckNameDialog", &MainMenu::closeCheckNameDialog},
        {"confirmQuit", &MainMenu::confirmQuit},
        {"cancelQuit", &MainMenu::cancelQuit},
    };
    // The init-capture copies the member pointer into the closure, so the handler does not depend
    // on the table, which is gone when this function returns.
    for (const auto& [name, handler] : handlers) MenuControls::onClick(layout, name, [this, handler = handler] { (this->*handler)(); });
    // click() uses sound without a null test, so it has to be set before the first button press.
    sound = MainMenuSound::create(gameObject());
}

void MainMenu::click() { sound->ButtonClick(); }

// Zero and negative counts hide the frame and leave the old number in the label, which is
// rewritten before the frame is next shown.
void MainMenu::showBadge(engine::Control* frame, engine::Label* number, int count) {
    if (count <= 0) {
        frame->hide();
        return;
    }
    frame->show();
    number->setText(std::to_string(count));
}

void MainMenu::start() {
    engine::Device::setSleepTimeout(engine::Device::kNeverSleep);
    GameData::setScreenSize(engine::Device::screenWidth(), engine::Device::screenHeight());
    // Has to precede every use of the profiles below, starting with the dereference of userProfile
    // on the next line.
    ProfileManager::init();
    UserProfile& user = *ProfileManager::userProfile;
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    // Without a stored name the registration dialog takes the place of the career panel. btnCarrer
    // is disabled exactly when this choice leaves its panel open, the same pairing the click
    // handlers keep.
    if (!user.IsHasName()) {
        RegisterModeDialog->show();
        careerPanel->hide();
        btnCarrer->setEnabled(true);
    } else {
        RegisterModeDialog->hide();
        careerPanel->show();
        btnCarrer->setEnabled(false);
    }
    GameData::isSinglePlayer = true;

    showBadge(achivementFrame, achivementNumber, achievementCount ? achievementCount() : 0);
    showBadge(questFrame, questNumber, ProfileManager::questProfile->getNumberUnfinishedQuest());
    showBadge(giftFrame, giftNumber, giftCount ? giftCount() : 0);

    const int score = user.Score();
    // The clamp keeps the id a valid index of titleImage: 12 would become 9, and -1 would become
    // 0.
    const int title = std::clamp(RewardData::getTitleID(score), 0, kTitles - 1);
    titleLabel->setText(RewardData::getTitleText(title));
    titleProgress->setFillAmount(RewardData::getTitleProgress(score));
    titleIcon->setTexture(std::string_view(titleImage[static_cast<std::size_t>(title)]));
    titleScore->setText(std::to_string(score) + "/" + std::to_string(RewardData::getTitleLevel(score)));

    // Both profiles are generated and updated before their lists are read, the offers further down
    // and the events in eventTeaser.
    ProfileManager::eventProfile->generateEventData();
    ProfileManager::offerProfile->generateOfferData();
    ProfileManager::eventProfile->updateEventProfileData();
    ProfileManager::offerProfile->updateOfferProfileData();
    user.checkVIP();

    startCoroutine(eventTeaser());

    const auto& offers = ProfileManager::offerProfile->offerProfileList;
    // All pictures are hidden first, so that only the one picked below shows.
    for (engine::Control* image : offerImage) image->hide();
    if (offers.empty()) {
        offerPanel->hide();
    } else {
        // The index is valid only if range leaves out its upper bound: three offers must give 0, 1
        // or 2.
        const OfferProfileData& offer = offers[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(offers.size())))];
        offerImage[static_cast<std::size_t>(offerImageIndex(offer.id))]->show();
        if (auto end = engine::DateTime::parse(offer.end)) {
            offerEndTime = *end;
        } else {
            // An end date that does not parse counts as already over, so the countdown text comes
            // out empty, and the label is hidden as well.
            offerEndTime = engine::WallClock::now();
            offerTime->hide();
        }
    }
    // ShopOnClick asks for the "Load" scene without touching this flag, so it has to be set by the
    // time the buttons are used.
    LevelLoader::isLoading = true;
}

// Runs beside update, which already writes the eventTime label during the wait, while eventEndTime
// still has its default value. With no events only the loading picture goes away, and the name,
// map and time stay as they were.
engine::Routine MainMenu::eventTeaser() {
    co_await engine::WaitForSeconds{3.0f};
    loadingEvent->hide();
    const auto& events = ProfileManager::eventProfile->eventProfileList;
    if (events.empty()) co_return;
    const EventProfileData& first = events.front();
    mapLabel->setText(EventDescription::getEventName(first.id));
    const int map = EventDescription::getEventMap(first.id);
    // A map id outside 0 to MAP_COUNT - 1 shows no picture instead of reading past mapEvent.
    if (map >= 0 && map < GameData::MAP_COUNT) mapEvent[static_cast<std::size_t>(map)]->show();
    eventTime->show();
    if (auto end = engine::DateTime::parse(first.end)) {
        eventEndTime = *end;
    } else {
        eventEndTime = engine::WallClock::now();
        eventTime->hide();
    }
}

// The back key is settled by the first branch that fits: registration swallows it, open settings
// close, and otherwise the quit prompt toggles, so a second press takes the prompt away again. The
// header info is refreshed only in frames without a back key release.
void MainMenu::update() {
    if (!MenuControls::backKeyReleased()) {
        updateInfo();
        // Repeated in every frame without a back key release, so showing this icon from elsewhere
        // would not last.
        zandovarEventIcon->hide();
    } else if (RegisterModeDialog->isVisible()) {
        // The name comes first.
    } else if (SettingDialog->isVisible()) {
        closeSettings();
    } else {
        ConfirmDialog->setVisible(!ConfirmDialog->visible());
    }
    // Follows the dialog every frame, so what the handlers set on btnSetting holds only until the
    // next update.
    btnSetting->setEnabled(!SettingDialog->visible());
    // Read again each frame, so a change of the music setting is heard at once while the settings
    // are open.
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    const engine::DateTime now = engine::WallClock::now();
    // An end time that has passed gives an empty text, so a finished countdown goes blank without
    // being hidden.
    eventTime->setText(MenuText::daysHoursMinutes(eventEndTime, now));
    offerTime->setText(MenuText::daysHoursMinutes(offerEndTime, now));
}

// Leaves the enabled state of btnCarrer and btnSetting alone; the caller sets these to match the
// panel it opens next.
void MainMenu::closeAll() {
    careerPanel->hide();
    if (SettingDialog->visible()) SettingDialog->hide();
}

void MainMenu::closeSettings() {
    SettingDialog->hide();
    careerPanel->show();
    btnCarrer->setEnabled(false);
    btnSetting->setEnabled(true);
}

void MainMenu::singleplayerOnClick() {
    click();
    closeAll();
    careerPanel->show();
    btnCarrer->setEnabled(false);
}

// The reverse of singleplayerOnClick: the career button becomes usable again because its panel is
// now closed.
void MainMenu::optionOnClick() {
    click();
    closeAll();
    SettingDialog->show();
    btnSetting->setEnabled(false);
    btnCarrer->setEnabled(true);
}

void MainMenu::quickRaceOnClick() {
    click();
    AutoFade::LoadLevel("QuickRace");
}

void MainMenu::multiplayerOnClick() {
    click();
    AutoFade::LoadLevel("ChooseOnlineMode");
}

void MainMenu::ShopOnClick() {
    click();
    closeAll();
    // Set only with a taken request: a stale flag would keep the next race's garage browsing.
    if (AutoFade::LoadLevel("Load")) isLoadingShop = true;
}

void MainMenu::achievementOnClick() {
    click();
    // Shares its scene with titleOnClick, and the flag alone tells the two apart. It changes only
    // when the request is taken, so a dropped tap leaves the earlier choice in place.
    if (AutoFade::LoadLevel("Achievement")) MenuStatics::isLoadingTitle = false;
}

void MainMenu::titleOnClick() {
    click();
    if (AutoFade::LoadLevel("Achievement")) MenuStatics::isLoadingTitle = true;
}

void MainMenu::rankingOnClick() {
    click();
    AutoFade::LoadLevel("RankingMenu");
}

void MainMenu::questOnClick() {
    click();
    AutoFade::LoadLevel("QuestMenu");
}

void MainMenu::giftOnClick() {
    click();
    AutoFade::LoadLevel("GiftMenu");
}

void MainMenu::eventOnClick() {
    click();
    AutoFade::LoadLevel("EventMenu");
}

void MainMenu::offerOnClick() {
    click();
    // Recorded before the request, so that the offer screen finds its way back to the scene it was
    // opened from.
    MenuStatics::offerPreviousLevel = engine::SceneManager::activeSceneName();
    AutoFade::LoadLevel("OfferMenu");
}

void MainMenu::moreGamesOnClick() {
    click();
    engine::Log::info("MainMenu.moreGamesOnClick");
    openLink("market://details?id=com.tarquell.mossvane");
}

void MainMenu::moreGames_1() { openLink("tizenstore://ProductDetail/com.pelmora.cragtumble"); }

void MainMenu::moreGames_2() { openLink("tizenstore://ProductDetail/com.pelmora.boulderhorn"); }

void MainMenu::RegisterOnClick() {
    engine::Log::info("Opa!!!!");
    click();
    const std::string typed = txtName->text();
    // Blank input and the placeholder are refused in any letter case: " Player NAME " is trimmed
    // and lowered to "player name". The registration dialog stays open, so the player can try
    // again.
    if (trimmed(typed).empty() || lowered(trimmed(typed)) == "player name") {
        checkNameDialog->show();
        return;
    }
    RegisterModeDialog->hide();
    UserProfile& user = *ProfileManager::userProfile;
    user.PlayerName(typed);
    user.IsHasName(true);
    // Flushed at once, after both the name and its flag are set, so the two go out together.
    engine::Preferences::store().flush();
    // Shows the name as the profile returns it, not the raw text of the box.
    playerNameLabel->setText(user.PlayerName());
    careerPanel->show();
    btnCarrer->setEnabled(false);
}

void MainMenu::closeCheckNameDialog() { checkNameDialog->hide(); }

void MainMenu::confirmQuit() { engine::Device::quit(); }

void MainMenu::cancelQuit() { ConfirmDialog->hide(); }

} // namespace vantorel
