/*
 * Declares the player card's controls, its limits and its button handlers. The control pointers
 * are null until bindControls sets them, and start and update use them without a check, so binding
 * comes first. The handlers are public and bound by control name, while showNotice is the private
 * step behind the VIP refusals. The array sizes below have to agree with the rows in the layout
 * and with the tables that start reads.
 */
#pragma once

#include <array>
#include <memory>
#include <string>

#include "frontend/base_header_menu.hpp"

namespace engine {
class Button;
class Control;
class Label;
class ProgressBar;
class TextBox;
class TextureSprite;
class UiLayout;
} // namespace engine

namespace vantorel {

class ChangeAvatar;
class FacebookAvatar;
class MainMenuSound;
class ServerHighscore;
class ShowNational;

// The player card: wallet, cars, title, the claimable-achievements badge, seventeen statistics,
// the selected car's name and the VIP block; the gate to the avatar (VIP 1), nation (VIP 2) and
// name (VIP 3) changes.
class UserInfoScripts : public BaseHeaderMenu {
public:
    static constexpr const char* kScene = "UserInfo";
    // Also the length of the value table in start, where the place of a value decides its row and
    // unit.
    static constexpr int kStatistics = 17;
    // Garage positions run from 0 to 14. The "/15" in the cars-owned text is written out
    // separately and has to change along with this.
    static constexpr int kCars = 15;
    static constexpr int kTitles = 10;
    // An alias and not a copy: writing it here changes the flag in MenuStatics, which other menus
    // can read.
    static inline bool& isLoadingTitle = MenuStatics::isLoadingTitle;

    std::array<engine::Label*, kStatistics> LabelStart{};
    engine::Label* LabelMoney = nullptr;
    engine::Label* LabelDiamond = nullptr;
    engine::Label* LabelCarsOwned = nullptr;
    engine::Label* LabelTitle = nullptr;
    engine::Label* LabelTitle1 = nullptr;
    engine::TextureSprite* title = nullptr;
    engine::TextureSprite* title1 = nullptr;
    // Texture names by title id, filled by bindControls.
    std::array<std::string, kTitles> titleImage;
    engine::Label* titleScore = nullptr;
    engine::ProgressBar* titleValue = nullptr;
    engine::Button* btnNumberAchievement = nullptr;
    std::array<engine::TextureSprite*, kCars> NameOfCar{};
    engine::Label* LabelVip = nullptr;
    engine::Button* VIP = nullptr;
    engine::TextureSprite* avatarIcon = nullptr;
    engine::TextureSprite* avatarIcon1 = nullptr;
    engine::Control* VIPINFO = nullptr;
    engine::TweenVec3* VIPTween = nullptr;
    engine::Control* Notice = nullptr;
    engine::Label* noticeMessage = nullptr;
    engine::Control* EditName = nullptr;
    engine::TextBox* changename = nullptr;
    engine::Button* useFacebookAvatarCheckBox = nullptr;
    MainMenuSound* sound = nullptr;
    // Points at the shared KeptHighscore instance; this class does not own it and must not delete
    // it.
    ServerHighscore* serverHighScore = nullptr;

    // Gameplay car id to garage position; any id outside 1 to 14 gives 0.
    static int toShopCarID(int PlayerID);

    void bindControls(engine::UiLayout& layout);
    void start() override;
    void update() override;

    void BackOnClick();
    void AchievementOnClick();
    void RankingOnClick();
    void TitleOnClick();
    void ChangeAvatarOnClick();
    void ChangeNational();
    void EditNameOnClick();
    void ChangeYourName();
    void ShowVipInfo();
    void CloseVipInfo();
    void CloseNotice();

    std::shared_ptr<FacebookAvatar> getAvatar(const std::string& facebookID);

protected:
    void loadFacebookAvatar(const std::shared_ptr<FacebookAvatar>& facebookAvatar);

private:
    void showNotice(const char* text);
};

} // namespace vantorel
