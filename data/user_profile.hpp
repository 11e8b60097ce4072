#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/base_power_up.hpp"
#include "data/car_profile.hpp"
#include "data/map_profile.hpp"
#include "data/profile.hpp"
#include "engine/platform/date_time.hpp"

namespace vantorel {

// Everything the player owns and has achieved. Fields are the truth during a run; every
// property write goes through to the preference store at once without a flush (checkVIP is the
// only operation that flushes).
class UserProfile : public Profile {
public:
    static constexpr std::string_view DEFAULT_NAME = "NO NAME";
    static constexpr int NUMBER_CAR = 15;
    static constexpr int NUMBER_MAP = 124;
    static constexpr int NUMBER_SEASON = 8;

    static constexpr std::string_view SELECTED_CAR = "selectedCar";
    static constexpr std::string_view PLAYER_NAME = "playerName";
    static constexpr std::string_view IS_HAS_NAME = "isHasName";
    static constexpr std::string_view MONEY = "money";
    static constexpr std::string_view DIAMOND = "diamond";
    static constexpr std::string_view SCORE = "score";
    static constexpr std::string_view SECOND_SLOT = "secondSlot";
    static constexpr std::string_view THIRD_SLOT = "thirdSlot";
    static constexpr std::string_view SELECTED_LEVEL = "selectedLevel";
    static constexpr std::string_view FACEBOOK_ID = "facebookID";
    static constexpr std::string_view USE_FACEBOOK_AVATAR = "useFacebookAvatar";
    static constexpr std::string_view NATION_ID = "nationID";
    static constexpr std::string_view AVATAR_ID = "avatarID";
    static constexpr std::string_view VIP_LEVEL = "vip";
    static constexpr std::string_view LAST_BUY_VIP = "lastBuyVip";
    static constexpr std::string_view BOUGHT_AVATAR_1 = "boughtAvatar_1";
    static constexpr std::string_view BOUGHT_AVATAR_2 = "boughtAvatar_2";
    static constexpr std::string_view BOUGHT_POWER_UPS = "boughtPowerUp";
    static constexpr std::string_view POWER_UP = "powerUp";
    // The records of the items in the equip slots not fired yet: back in stock at the next start.
    static constexpr std::string_view EQUIPPED_POWER_UP = "equippedPowerUp";
    // The longest name the game lets a player type; a longer stored one is cut to it when read.
    static constexpr std::size_t MAX_NAME_LENGTH = 20;
    static constexpr std::string_view IP_HISTORY = "ipHistory";
    // Followed by "_" and the season index 0 to 7.
    static constexpr std::string_view LAST_SELECTED_LEVEL_IN_SEASON = "lastSelected";

    int selectedCar = 0;
    std::string playerName;
    bool isHasName = false;
    int money = 0;
    int diamond = 0;
    int score = 0;
    bool isSecondSlotUnlocked = false;
    bool isThirdSlotUnlocked = false;
    int selectedLevel = 0;
    std::string facebookID;
    bool useFacebookAvatar = false;
    int nation = 0;
    int avatarID = 0;
    int vipLevel = 0;
    engine::DateTime lastBuyVip;
    int avatarBought_1 = 0; // avatars 10 to 39
    int avatarBought_2 = 0; // avatars 40 to 69
    int boughtPowerUp = 0;  // one-race boosters bought and not yet used, bit n for booster n
    std::vector<BasePowerUpData> powerUpList;
    std::string powerUpData;
    std::vector<std::string> ipHistoryList;
    std::string ipHistory;
    std::array<int, NUMBER_SEASON> lastSelectedLevelInSeason{};
    std::array<vantorel::CarProfile, NUMBER_CAR> carProfile;
    std::array<vantorel::MapProfile, NUMBER_MAP> mapProfile;

    UserProfile();

    int SelectedCar() const { return selectedCar; }
    // Writes nothing when the value equals the current one.
    void SelectedCar(int value);
    const std::string& PlayerName() const { return playerName; }
    void PlayerName(std::string_view value);
    bool IsHasName() const { return isHasName; }
    void IsHasName(bool value);
    int Money() const { return money; }
    void Money(int value);
    int Diamond() const { return diamond; }
    void Diamond(int value);
    int Score() const { return score; }
    void Score(int value);
    bool IsSecondSlotUnlocked() const { return isSecondSlotUnlocked; }
    void IsSecondSlotUnlocked(bool value);
    bool IsThirdSlotUnlocked() const { return isThirdSlotUnlocked; }
    void IsThirdSlotUnlocked(bool value);
    int SelectedLevel() const { return selectedLevel; }
    void SelectedLevel(int value);
    void FacebookID(std::string_view value);
    bool UseFacebookAvatar() const { return useFacebookAvatar; }
    void UseFacebookAvatar(bool value);
    int Nation() const { return nation; }
    void Nation(int value);
    int AvatarID() const { return avatarID; }
    void AvatarID(int value);
    int VipLevel() const { return vipLevel; }
    void VipLevel(int value);
    void LastBuyVip(engine::DateTime value);
    int AvatarBought_1() const { return avatarBought_1; }
    void AvatarBought_1(int value);
    int AvatarBought_2() const { return avatarBought_2; }
    void AvatarBought_2(int value);
    int BoughtPowerUp() const { return boughtPowerUp; }
    void BoughtPowerUp(int value);
    std::array<vantorel::CarProfile, NUMBER_CAR>& CarProfile() { return carProfile; }
    std::array<vantorel::MapProfile, NUMBER_MAP>& MapProfile() { return mapProfile; }

    void saveDefaultValue() override;
    void load() override;

    void savePowerUp();
    // Writes the slots' unfired items under EQUIPPED_POWER_UP (no flush); call whenever they change.
    void saveEquippedPowerUps();
    void saveIPHistory();

    // Level 0 always; otherwise the previous level's main mission has a star. Levels outside
    // 0 to 124 are locked.
    bool isLevelUnlocked(int level) const;
    // Seasons 1 to 8; any other season is ignored (logged) on save and reads 0.
    void saveLastSelectedLevelInSeason(int season, int level);
    int getLastSelectedLevelInSeason(int season) const;

    int getNumberStar() const;
    int getNumberCar() const;
    int getNumberFullyUpgradeCars() const;
    // Season index 0 to 7; any other index gives 0.
    int getPlayedMapsBySeason(int season) const;
    int getNumberStarsBySeason(int season) const;
    // Season 1 to 8.
    bool isSeasonUnlocked(int season) const;
    int getHighestLevel() const;
    int getNumberPowerUpByType(int powerUpType, int level) const;
    // Drops an expired VIP level to 0 and flushes.
    void checkVIP();

    // Avatars 10 to 69; the free avatars 0 to 9 are never recorded.
    bool isAvatarBought(int id) const;
    void boughtAvatar(int id);
    bool isPowerUpBought(int powerUpID) const;
    void saveBoughtPowerUp(int powerUpID);

    // The four local-network addresses of a first run.
    static std::vector<std::string> defaultIPHistory();

private:
    static std::string seasonKey(int seasonIndex);
    void readPowerUps();
    // The equipped records of the last run go back into the stock; the key is cleared and flushed.
    void restoreEquippedPowerUps();
    void readIPHistory();
};

} // namespace vantorel
