/*
 * Runs the avatar shop, from a tile press to the saved choice. A press reaches ChooseAvatar, which
 * turns the tile's name into an id, then selects a free or owned avatar, sells a new one, or opens
 * the error panel when the balance is short. start fills the title display and the buy buttons
 * once, while update redraws the selection marks each frame from the profile. bindControls must
 * come before start, which uses the bound widgets and the sound without null tests.
 */
#include "frontend/choose_avatar_scripts.hpp"

#include <charconv>

#include "data/money.hpp"
#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/change_avatar.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "shell/auto_fade.hpp"

namespace vantorel {

// Ids 10 to 24 cost 750 coins, 25 to 39 cost 2000 coins, 40 to 54 cost 2 cash and the rest 5 cash.
// Neither end is checked, so callers pass an id that avatarOfTile has accepted.
ChooseAvatarScripts::Price ChooseAvatarScripts::priceOf(int id) {
    if (id < 10) return {0, false};
    if (id < 25) return {750, false};
    if (id < 40) return {2000, false};
    if (id < 55) return {2, true};
    return {5, true};
}

// "Avatar 12" gives 11. "Avatar 07", "Avatar 7x", "Avatar 71" and "Avatar " all give -1.
int ChooseAvatarScripts::avatarOfTile(std::string_view name) {
    constexpr std::string_view prefix = "Avatar ";
    if (name.substr(0, prefix.size()) != prefix) return -1;
    const std::string_view digits = name.substr(prefix.size());
    int n = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // from_chars stops quietly at the first character that is not part of the number, so the end
    // pointer has to be compared to refuse trailing text. The empty test must stay ahead of
    // digits[0].
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty() || digits[0] == '0') return -1;
    return n >= 1 && n <= kAvatars ? n - 1 : -1;
}

std::string ChooseAvatarScripts::shortfallMessage(const Price& price, int balance) {
    // Widened before subtracting so that a negative balance cannot overflow int. A price of 750
    // against 200 coins reports 550.
    const long long shortfall = static_cast<long long>(price.amount) - balance;
    return "You need " + std::to_string(shortfall) +
           (price.cash ? " cash more. Do you want to buy more cash?" : " coin more. Do you want to buy more coin?");
}

void ChooseAvatarScripts::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    // Tile names count from 1 and ids from 0, so btnSelected row 0 belongs to "Avatar 1".
    for (int id = 0; id < kAvatars; ++id) {
        btnSelected[static_cast<std::size_t>(id)] = &layout.bind<engine::Button>(MenuControls::row("btnSelected", id));
        MenuControls::onClick(layout, "Avatar " + std::to_string(id + 1), [this](engine::Control& tile) { ChooseAvatar(tile); });
    }
    // Buy buttons exist only for the priced avatars: row 0 belongs to id 10, the tile "Avatar 11".
    for (int j = 0; j < kAvatars - kFree; ++j) btnBuy[static_cast<std::size_t>(j)] = &layout.bind<engine::Button>(MenuControls::row("btnBuy", j));
    LabelTitle = &layout.bind<engine::Label>("LabelTitle");
    title = &layout.bind<engine::TextureSprite>("title");
    for (int t = 0; t < kTitles; ++t) titleImage[static_cast<std::size_t>(t)] = "menu_title_" + std::to_string(t);
    titleScores = &layout.bind<engine::Label>("titleScores");
    titleValue = &layout.bind<engine::ProgressBar>("titleValue");
    panelError = &layout.bind<engine::Control>("panelError");
    panelErrorFly = &layout.bindTween<engine::TweenVec3>("panelErrorFly");
    LabelError = &layout.bind<engine::Label>("LabelError");
    MenuControls::onClick(layout, "CloseError", [this] { CloseError(); });
    MenuControls::onClick(layout, "Back", [this] { Back(); });
    MenuControls::onClick(layout, "titleOnClick", [this] { titleOnClick(); });
    // The error panel's way to the shop of the currency that was short.
    MenuControls::onClick(layout, "errorBuyMore", [this] { shortOfCash_ ? addDiamond() : addMoney(); });
    sound = MainMenuSound::create(gameObject());
    // The badge polls the profile itself, so ChooseAvatar only has to store the new id.
    gameObject().addComponent<ChangeAvatar>()->bind(layout, "avatarIcon");
}

void ChooseAvatarScripts::start() {
    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    sound->mainMusic->play();
    // t indexes titleImage unchecked, so getTitleID has to stay within 0 to 9.
    const int t = RewardData::getTitleID(user.Score());
    LabelTitle->setText(RewardData::getTitleText(t));
    title->setTexture(titleImage[static_cast<std::size_t>(t)]);
    titleScores->setText(std::to_string(user.Score()) + "/" + std::to_string(RewardData::getTitleLevel(user.Score())));
    showSelection();
    titleValue->setValue(RewardData::getTitleProgress(user.Score()));
    Bought();
}

void ChooseAvatarScripts::showSelection() {
    const int current = ProfileManager::userProfile->AvatarID();
    for (int i = 0; i < kAvatars; ++i) btnSelected[static_cast<std::size_t>(i)]->setVisible(i == current);
}

// Reading the volume every frame lets a changed music setting take effect while the track plays.
void ChooseAvatarScripts::update() {
    showSelection();
    if (MenuControls::backKeyReleased()) AutoFade::LoadLevel("UserInfo");
    else updateInfo();
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
}

// Avatar ids are offset by kFree here, as in bindControls; a button shows while its avatar is not
// yet owned.
void ChooseAvatarScripts::Bought() {
    for (int j = 0; j < kAvatars - kFree; ++j) btnBuy[static_cast<std::size_t>(j)]->setVisible(!ProfileManager::userProfile->isAvatarBought(kFree + j));
}

void ChooseAvatarScripts::ShowError() {
    panelErrorFly->play();
    panelError->show();
}

// The steps run from cheapest to strictest: unknown tile, free avatar, owned avatar, then
// purchase. Each way out flushes the store, including those that change nothing.
void ChooseAvatarScripts::ChooseAvatar(engine::Control& control) {
    const int k = avatarOfTile(control.name());
    engine::PreferenceStore& store = engine::Preferences::store();
    UserProfile& user = *ProfileManager::userProfile;
    if (k < 0) {
        store.flush();
        return;
    }
    if (k < kFree) {
        user.AvatarID(k);
        sound->ButtonClick();
        store.flush();
        return;
    }
    sound->ButtonClick();
    if (user.isAvatarBought(k)) {
        user.AvatarID(k);
    } else {
        const Price price = priceOf(k);
        const int balance = price.cash ? user.Diamond() : user.Money();
        // A balance equal to the price is enough. On a shortage the avatar, the balance and the
        // ownership stay as they were, and shortOfCash_ tells the panel's buy button which shop to
        // open.
        if (balance < price.amount) {
            shortOfCash_ = price.cash;
            ShowError();
            LabelError->setText(shortfallMessage(price, balance));
            store.flush();
            return;
        }
        user.AvatarID(k);
        if (price.cash) user.Diamond(addMoneyClamped(user.Diamond(), -price.amount));
        else user.Money(addMoneyClamped(user.Money(), -price.amount));
        // Recording ownership is what makes the next press on this tile take the owned branch and
        // cost nothing.
        user.boughtAvatar(k);
    }
    // Only ids from kFree up get here, which keeps the index from going negative; id 12 hides row
    // 2.
    btnBuy[static_cast<std::size_t>(k - kFree)]->hide();
    store.flush();
}

void ChooseAvatarScripts::CloseError() { panelError->hide(); }

void ChooseAvatarScripts::Back() {
    sound->BackSound();
    AutoFade::LoadLevel("UserInfo");
}

// isLoadingTitle is raised only when the fader accepts the load, so a refused press leaves no
// stale flag.
void ChooseAvatarScripts::titleOnClick() {
    if (AutoFade::LoadLevel("Achievement")) MenuStatics::isLoadingTitle = true;
}

} // namespace vantorel
