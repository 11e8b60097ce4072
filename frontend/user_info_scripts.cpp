/*
 * Fills the player card from the profile, the achievement statistics and the title tables, and
 * sends each button to a scene, a panel or a notice. bindControls has to come first, since it sets
 * the control pointers and the title texture names that start reads. start writes the card once;
 * update then repeats only the header, the Facebook check box and the music volume. The avatar,
 * nation and name buttons test the VIP level and show the shared notice panel when it is too low.
 * A changed name goes to the profile, the high score server and the preferences.
 */
#include "frontend/user_info_scripts.hpp"

#include <cmath>

#include "data/achievement_profile.hpp"
#include "data/game_data.hpp"
#include "data/profile_manager.hpp"
#include "data/reward_data.hpp"
#include "data/user_profile.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/format.hpp"
#include "engine/platform/device_id.hpp"
#include "engine/prefs/preference_store.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/progress_bar.hpp"
#include "engine/ui/text_box.hpp"
#include "engine/ui/texture_sprite.hpp"
#include "engine/ui/ui_layout.hpp"
#include "frontend/achievement_menu.hpp"
#include "frontend/change_avatar.hpp"
#include "frontend/facebook_avatar.hpp"
#include "frontend/kept_highscore.hpp"
#include "frontend/main_menu_sound.hpp"
#include "frontend/menu_controls.hpp"
#include "frontend/show_national.hpp"
#include "shell/auto_fade.hpp"
#include "shell/server_highscore.hpp"

namespace vantorel {
namespace {

// Empty text counts as blank too, because the loop then finds nothing to reject. The characters
// are read as unsigned char because isspace is undefined for negative values, which the bytes of
// accented letters can be as plain char.
bool blank(const std::string& text) {
    for (unsigned char c : text)
        if (!std::isspace(c)) return false;
    return true;
}

} // namespace

// The search starts at 1 because position 0 is also the answer when nothing matches. A result of 0
// therefore means either the car at position 0 or an id the table does not hold.
int UserInfoScripts::toShopCarID(int PlayerID) {
    // The exact inverse of the garage's position-to-car table.
    for (int shop = 1; shop < kCars; ++shop)
        if (GameData::getCarNameShop(shop) == PlayerID) return shop;
    return 0;
}

// Meant to run once per scene object: each call adds a new sound and new avatar and flag
// components.
void UserInfoScripts::bindControls(engine::UiLayout& layout) {
    bindHeader(layout);
    for (int i = 0; i < kStatistics; ++i) LabelStart[static_cast<std::size_t>(i)] = &layout.bind<engine::Label>(MenuControls::row("LabelStart", i));
    LabelMoney = &layout.bind<engine::Label>("LabelMoney");
    LabelDiamond = &layout.bind<engine::Label>("LabelDiamond");
    LabelCarsOwned = &layout.bind<engine::Label>("LabelCarsOwned");
    LabelTitle = &layout.bind<engine::Label>("LabelTitle");
    LabelTitle1 = &layout.bind<engine::Label>("LabelTitle1");
    title = &layout.bind<engine::TextureSprite>("title");
    title1 = &layout.bind<engine::TextureSprite>("title1");
    for (int t = 0; t < kTitles; ++t) titleImage[static_cast<std::size_t>(t)] = "menu_title_" + std::to_string(t);
    titleScore = &layout.bind<engine::Label>("titleScore");
    titleValue = &layout.bind<engine::ProgressBar>("titleValue");
    btnNumberAchievement = &layout.bind<engine::Button>("btnNumberAchievement");
    for (int i = 0; i < kCars; ++i) NameOfCar[static_cast<std::size_t>(i)] = &layout.bind<engine::TextureSprite>(MenuControls::row("NameOfCar", i));
    LabelVip = &layout.bind<engine::Label>("LabelVip");
    VIP = &layout.bind<engine::Button>("VIP");
    avatarIcon = &layout.bind<engine::TextureSprite>("avatarIcon");
    avatarIcon1 = &layout.bind<engine::TextureSprite>("avatarIcon1");
    VIPINFO = &layout.bind<engine::Control>("VIPINFO");
    VIPTween = &layout.bindTween<engine::TweenVec3>("VIPTween");
    Notice = &layout.bind<engine::Control>("Notice");
    noticeMessage = &layout.bind<engine::Label>("noticeMessage");
    EditName = &layout.bind<engine::Control>("EditName");
    changename = &layout.bind<engine::TextBox>("changename");
    useFacebookAvatarCheckBox = &layout.bind<engine::Button>("useFacebookAvatarCheckBox");
    MenuControls::onClick(layout, "BackOnClick", [this] { BackOnClick(); });
    MenuControls::onClick(layout, "AchievementOnClick", [this] { AchievementOnClick(); });
    MenuControls::onClick(layout, "RankingOnClick", [this] { RankingOnClick(); });
    MenuControls::onClick(layout, "TitleOnClick", [this] { TitleOnClick(); });
    MenuControls::onClick(layout, "ChangeAvatarOnClick", [this] { ChangeAvatarOnClick(); });
    MenuControls::onClick(layout, "ChangeNational", [this] { ChangeNational(); });
    MenuControls::onClick(layout, "EditNameOnClick", [this] { EditNameOnClick(); });
    MenuControls::onClick(layout, "ChangeYourName", [this] { ChangeYourName(); });
    MenuControls::onClick(layout, "ShowVipInfo", [this] { ShowVipInfo(); });
    MenuControls::onClick(layout, "CloseVipInfo", [this] { CloseVipInfo(); });
    MenuControls::onClick(layout, "CloseNotice", [this] { CloseNotice(); });
    // The panels' own ways to the VIP shop.
    MenuControls::onClick(layout, "vipInfoBuy", [this] { buyVIP(); });
    MenuControls::onClick(layout, "noticeBuyVip", [this] { buyVIP(); });
    sound = MainMenuSound::create(gameObject());
    serverHighScore = &KeptHighscore::instance();
    // The avatar appears in two places on the card, and each picture gets a component of its own.
    gameObject().addComponent<ChangeAvatar>()->bind(layout, "avatarIcon");
    gameObject().addComponent<ChangeAvatar>()->bind(layout, "avatarIcon1");
    gameObject().addComponent<ShowNational>()->bind(layout, "flagIcon");
}

void UserInfoScripts::start() {
    // The profile pointers are dereferenced on the next lines, so the profiles have to be set up
    // before them.
    ProfileManager::init();
    const UserProfile& user = *ProfileManager::userProfile;
    const AchievementProfile& stats = *ProfileManager::achievementProfile;
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
    sound->mainMusic->play();
    LabelMoney->setText(engine::Format::grouped(static_cast<std::int64_t>(user.Money())));
    LabelDiamond->setText(engine::Format::grouped(static_cast<std::int64_t>(user.Diamond())));
    LabelCarsOwned->setText(std::to_string(user.getNumberCar()) + "/15");
    // The title id indexes titleImage directly, so it has to lie in 0 to 9; a further title needs
    // kTitles raised as well.
    const int t = RewardData::getTitleID(user.Score());
    LabelTitle->setText(RewardData::getTitleText(t));
    LabelTitle1->setText(RewardData::getTitleText(t));
    titleScore->setText(std::to_string(user.Score()) + "/" + std::to_string(RewardData::getTitleLevel(user.Score())));
    title->setTexture(titleImage[static_cast<std::size_t>(t)]);
    title1->setTexture(titleImage[static_cast<std::size_t>(t)]);
    const int n = AchievementMenu::getNumberAchivement();
    // The badge carries a count only when there is something to claim; at zero it is hidden rather
    // than showing "0".
    if (n >= 1) {
        btnNumberAchievement->setText(std::to_string(n));
        btnNumberAchievement->show();
    } else {
        btnNumberAchievement->hide();
    }
    auto grouped = [](double value) { return engine::Format::grouped(value); };
    // The order here is the order of the LabelStart rows. Speed is turned from metres per second
    // into km/h, so 50 becomes 180. The eight zeros hold places 8 to 15, which the loop below
    // fills with stars, and the score comes last at 16.
    const double statistics[kStatistics] = {
        static_cast<double>(stats.maxSpeedReach * 3.6f), stats.driftDuration, stats.flyDuration, stats.nitroUsingDuration, stats.coinEarn,
        static_cast<double>(stats.numberDestroyedObstacles), stats.multiplayerWin, stats.multiplayerLose,
        0, 0, 0, 0, 0, 0, 0, 0, static_cast<double>(user.Score())};
    for (int i = 0; i < kStatistics; ++i) {
        double value = statistics[i];
        // Rows 8 to 15 map to seasons 0 to 7; row 10, for example, shows the stars of season 2.
        if (i >= 8 && i <= 15) value = user.getNumberStarsBySeason(i - 8);
        std::string text = grouped(value);
        if (i == 0) text += " Km/h";
        if (i == 1 || i == 2) text += " Sec";
        LabelStart[static_cast<std::size_t>(i)]->setText(text);
    }
    const int shop = toShopCarID(user.SelectedCar());
    // The selected id is first turned into a garage position, because the name sprites are laid
    // out in garage order. One sprite is shown and the others are hidden, so an unknown car shows
    // the name at position 0.
    for (int i = 0; i < kCars; ++i) NameOfCar[static_cast<std::size_t>(i)]->setVisible(i == shop);
    titleValue->setValue(RewardData::getTitleProgress(user.Score()));
    const int vip = user.VipLevel();
    // A level outside 0 to 3 leaves the whole VIP block as the layout has it. Level 0 empties the
    // label, hides the VIP button and disables both avatar pictures; level 2 shows "VIP 2" and
    // enables them.
    if (vip >= 0 && vip <= 3) {
        LabelVip->setText(vip == 0 ? std::string() : "VIP " + std::to_string(vip));
        VIP->setVisible(vip > 0);
        avatarIcon->setEnabled(vip > 0);
        avatarIcon1->setEnabled(vip > 0);
        if (vip == 3) changename->show();
    }
}

void UserInfoScripts::update() {
    if (MenuControls::backKeyReleased()) {
        AutoFade::LoadLevel("MainMenu");
        // Leaves at once, so the card is not refreshed after the way back has been asked for.
        return;
    }
    updateInfo();
    // The check box is enabled while the Facebook avatar is not in use, so it turns disabled once
    // that choice is active.
    useFacebookAvatarCheckBox->setEnabled(!ProfileManager::userProfile->UseFacebookAvatar());
    if (sound->mainMusic->isPlaying()) sound->mainMusic->setVolume(MainMenuSound::musicVolume());
}

void UserInfoScripts::BackOnClick() {
    sound->BackSound();
    AutoFade::LoadLevel("MainMenu");
}

void UserInfoScripts::AchievementOnClick() {
    sound->ButtonClick();
    AutoFade::LoadLevel("Achievement");
}

void UserInfoScripts::RankingOnClick() {
    sound->ButtonClick();
    AutoFade::LoadLevel("RankingMenu");
}

void UserInfoScripts::TitleOnClick() {
    sound->ButtonClick();
    // Both this and AchievementOnClick open the same scene; the flag is what tells them apart. It
    // is set only when the load is accepted, so a refused click does not leave it behind for a
    // later visit.
    if (AutoFade::LoadLevel("Achievement")) isLoadingTitle = true;
}

// One panel serves the three VIP refusals, so its text is replaced each time it opens.
void UserInfoScripts::showNotice(const char* text) {
    Notice->show();
    noticeMessage->setText(text);
}

void UserInfoScripts::ChangeAvatarOnClick() {
    sound->ButtonClick();
    if (ProfileManager::userProfile->VipLevel() != 0) AutoFade::LoadLevel("Avatar");
    else showNotice("Buy VIP to change avatar");
}

void UserInfoScripts::ChangeNational() {
    sound->ButtonClick();
    const int vip = ProfileManager::userProfile->VipLevel();
    // Levels 2 and 3 pass; level 1 is enough for the avatar but not for this.
    if (vip == 2 || vip == 3) AutoFade::LoadLevel("National");
    else showNotice("Buy VIP to change country");
}

void UserInfoScripts::EditNameOnClick() {
    sound->ButtonClick();
    if (ProfileManager::userProfile->VipLevel() == 3) {
        EditName->show();
        // The box starts from the stored name on each opening, so text left from an abandoned edit
        // does not come back.
        changename->setText(ProfileManager::userProfile->PlayerName());
    } else {
        showNotice("Buy VIP to change name");
    }
}

void UserInfoScripts::ChangeYourName() {
    const std::string name = changename->text();
    // A name of nothing but spaces is ignored and the panel stays open for another try.
    if (blank(name)) return;
    ProfileManager::userProfile->PlayerName(name);
    // The name is read back from the profile, so the server is sent the name as the profile gives
    // it. The device id tells the server whose entry to rename.
    serverHighScore->changeName(engine::DeviceId::get(), ProfileManager::userProfile->PlayerName());
    engine::Preferences::store().flush();
    EditName->hide();
}

void UserInfoScripts::ShowVipInfo() {
    sound->ButtonClick();
    VIPINFO->show();
    VIPTween->play();
}

void UserInfoScripts::CloseVipInfo() {
    sound->ButtonClick();
    VIPINFO->hide();
}

void UserInfoScripts::CloseNotice() { Notice->hide(); }

// Returns the record straight away, while the picture may still be loading. The caller keeps the
// shared record and has to cope with an image that is not there yet.
std::shared_ptr<FacebookAvatar> UserInfoScripts::getAvatar(const std::string& facebookID) {
    auto record = std::make_shared<FacebookAvatar>(facebookID, nullptr);
    loadFacebookAvatar(record);
    record->isStartLoading = true;
    return record;
}

void UserInfoScripts::loadFacebookAvatar(const std::shared_ptr<FacebookAvatar>& facebookAvatar) {
    startCoroutine(FacebookAvatar::getProfileImage(facebookAvatar));
}

} // namespace vantorel
