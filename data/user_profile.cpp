/*
 * Keeps the player's profile in memory and mirrors it to the preference store: name, currencies,
 * VIP state, power-ups, avatars, cars, maps and the last level chosen per season. The setters
 * change a field and write its key together, while load fills the fields directly and writes only
 * to repair a VIP date or to return equipped power-ups to the stock. Lists are stored as JSON
 * text, purchases as bits in integers. Most writes wait for a flush by the caller; checkVIP and
 * restoreEquippedPowerUps flush themselves. The star and level queries are computed from
 * mapProfile on each call.
 */
#include "data/user_profile.hpp"

#include <exception>
#include <optional>

#include <nlohmann/json.hpp>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/season_description.hpp"
#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/core/utf8.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/preference_store.hpp"

namespace vantorel {
namespace {

// Hours a VIP purchase lasts, indexed by vipLevel: level 1 runs 72 hours, or 3 days. Entry 0 only
// fills the place of "no VIP".
constexpr std::int64_t kVipHours[] = {0, 72, 168, 360};

// Masking with 31 keeps the shift within the width of the integer, so index 33 selects bit 1. The
// unsigned 1 makes bit 31 usable without signed overflow.
unsigned bit(int index) { return 1u << (index & 31); }

bool hasBit(int mask, int index) { return (static_cast<unsigned>(mask) & bit(index)) != 0; }

// Setting bit 31 turns the stored int negative; hasBit still reads it correctly because it tests
// the mask as unsigned.
int withBit(int mask, int index) { return static_cast<int>(static_cast<unsigned>(mask) | bit(index)); }

} // namespace

// Gives each car and map its own index and starts each season at its first level. Seasons count
// from 1 and the array from 0, hence s - 1.
UserProfile::UserProfile() {
    for (int i = 0; i < NUMBER_CAR; ++i) carProfile[i] = vantorel::CarProfile(i);
    for (int i = 0; i < NUMBER_MAP; ++i) mapProfile[i] = vantorel::MapProfile(i);
    ipHistoryList = defaultIPHistory();
    for (int s = 1; s <= NUMBER_SEASON; ++s) lastSelectedLevelInSeason[s - 1] = SeasonDescription::getFirstLevelInSeason(s);
}

std::vector<std::string> UserProfile::defaultIPHistory() {
    return {"192.168.1.2", "192.168.1.3", "192.168.1.4", "192.168.1.5"};
}

// An unchanged value is not written. If the field already holds 0 when saveDefaultValue passes 0,
// the key stays absent, which getInt reads as 0 as well.
void UserProfile::SelectedCar(int value) {
    if (value == selectedCar) return;
    selectedCar = value;
    setInt(SELECTED_CAR, value);
}

// The setters from here to BoughtPowerUp update the field and the stored key together; assigning a
// field directly would leave the old value in the store. None of them checks a range or flushes.
void UserProfile::PlayerName(std::string_view value) { playerName = value; setString(PLAYER_NAME, value); }
void UserProfile::IsHasName(bool value) { isHasName = value; setBool(IS_HAS_NAME, value); }
void UserProfile::Money(int value) { money = value; setInt(MONEY, value); }
void UserProfile::Diamond(int value) { diamond = value; setInt(DIAMOND, value); }
void UserProfile::Score(int value) { score = value; setInt(SCORE, value); }
void UserProfile::IsSecondSlotUnlocked(bool value) { isSecondSlotUnlocked = value; setBool(SECOND_SLOT, value); }
void UserProfile::IsThirdSlotUnlocked(bool value) { isThirdSlotUnlocked = value; setBool(THIRD_SLOT, value); }
void UserProfile::SelectedLevel(int value) { selectedLevel = value; setInt(SELECTED_LEVEL, value); }
void UserProfile::FacebookID(std::string_view value) { facebookID = value; setString(FACEBOOK_ID, value); }
void UserProfile::UseFacebookAvatar(bool value) { useFacebookAvatar = value; setBool(USE_FACEBOOK_AVATAR, value); }
void UserProfile::Nation(int value) { nation = value; setInt(NATION_ID, value); }
void UserProfile::AvatarID(int value) { avatarID = value; setInt(AVATAR_ID, value); }
void UserProfile::VipLevel(int value) { vipLevel = value; setInt(VIP_LEVEL, value); }
void UserProfile::LastBuyVip(engine::DateTime value) { lastBuyVip = value; setString(LAST_BUY_VIP, ValueText::fromDate(value)); }
void UserProfile::AvatarBought_1(int value) { avatarBought_1 = value; setInt(BOUGHT_AVATAR_1, value); }
void UserProfile::AvatarBought_2(int value) { avatarBought_2 = value; setInt(BOUGHT_AVATAR_2, value); }
void UserProfile::BoughtPowerUp(int value) { boughtPowerUp = value; setInt(BOUGHT_POWER_UPS, value); }

// Takes the array index, not the season number: season 3 is stored under the key ending in "_2".
std::string UserProfile::seasonKey(int seasonIndex) {
    return std::string(LAST_SELECTED_LEVEL_IN_SEASON) + "_" + ValueText::fromInt(seasonIndex);
}

void UserProfile::saveDefaultValue() {
    SelectedCar(0);
    PlayerName(DEFAULT_NAME);
    IsHasName(false);
    Money(0);
    Diamond(0);
    Score(0);
    IsSecondSlotUnlocked(false);
    IsThirdSlotUnlocked(false);
    SelectedLevel(0);
    FacebookID("0");
    UseFacebookAvatar(true);
    // Writes the nation through ProfileManager::userProfile, so that pointer must already be set
    // when the defaults are saved.
    NationDetection::detectLanguage();
    AvatarID(0);
    VipLevel(0);
    // Stores a readable date even without VIP, so that the next load does not have to repair it.
    LastBuyVip(engine::WallClock::now());
    AvatarBought_1(0);
    AvatarBought_2(0);
    BoughtPowerUp(0);
    savePowerUp();
    saveIPHistory();
    for (int i = 0; i < NUMBER_SEASON; ++i) setInt(seasonKey(i), lastSelectedLevelInSeason[i]);
    for (auto& car : carProfile) car.saveDefaultValue();
    for (auto& map : mapProfile) map.saveDefaultValue();
}

void UserProfile::load() {
    selectedCar = getInt(SELECTED_CAR);
    // No longer than a player can type: a name written by something else would cost every frame.
    playerName = engine::Utf8::cut(getString(PLAYER_NAME), MAX_NAME_LENGTH);
    isHasName = getBool(IS_HAS_NAME);
    money = getInt(MONEY);
    diamond = getInt(DIAMOND);
    score = getInt(SCORE);
    isSecondSlotUnlocked = getBool(SECOND_SLOT);
    isThirdSlotUnlocked = getBool(THIRD_SLOT);
    selectedLevel = getInt(SELECTED_LEVEL);
    facebookID = getString(FACEBOOK_ID);
    useFacebookAvatar = getBool(USE_FACEBOOK_AVATAR);
    nation = getInt(NATION_ID);
    avatarID = getInt(AVATAR_ID);
    vipLevel = getInt(VIP_LEVEL);

    // An unreadable date would keep VIP from ever running out: start it again from now.
    auto vipText = getString(LAST_BUY_VIP);
    if (auto date = ValueText::toDate(vipText)) {
        lastBuyVip = *date;
    } else {
        engine::Log::warning("Stored VIP purchase date " + engine::Log::quoted(vipText) + " is unreadable; using the current time");
        LastBuyVip(engine::WallClock::now());
    }

    avatarBought_1 = getInt(BOUGHT_AVATAR_1);
    avatarBought_2 = getInt(BOUGHT_AVATAR_2);
    boughtPowerUp = getInt(BOUGHT_POWER_UPS);
    // The stock must be read before the equipped power-ups are returned to it:
    // restoreEquippedPowerUps appends to powerUpList and saves the whole list, which would
    // otherwise overwrite the stored stock.
    readPowerUps();
    restoreEquippedPowerUps();
    readIPHistory();
    for (int i = 0; i < NUMBER_SEASON; ++i) lastSelectedLevelInSeason[i] = getInt(seasonKey(i));
    for (auto& car : carProfile) car.load();
    for (auto& map : mapProfile) map.load();
}

namespace {

// A stored list of {t, l} records; nullopt when the text is not one.
std::optional<std::vector<BasePowerUpData>> parsePowerUps(const std::string& text) {
    std::vector<BasePowerUpData> items;
    // Empty text counts as an empty list and not as damage, so a key that was never written logs
    // no error.
    if (text.empty()) return items;
    auto j = nlohmann::ordered_json::parse(text, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    for (const auto& element : j) {
        BasePowerUpData item;
        // One bad record rejects the whole list; no partial list is returned.
        if (!element.is_object() || !ValueText::readMember(element, "t", item.t) || !ValueText::readMember(element, "l", item.l))
            return std::nullopt;
        items.push_back(item);
    }
    return items;
}

std::string powerUpText(const std::vector<BasePowerUpData>& items) {
    // Starting from an explicit array makes an empty list come out as "[]" and not "null", which
    // parsePowerUps would reject.
    auto j = nlohmann::ordered_json::array();
    for (const auto& item : items) {
        nlohmann::ordered_json record;
        record["t"] = item.t;
        record["l"] = item.l;
        j.push_back(std::move(record));
    }
    return j.dump();
}

} // namespace

// On unreadable text the list stays empty, but powerUpData and the stored key keep the old text
// until the next savePowerUp.
void UserProfile::readPowerUps() {
    powerUpData = getString(POWER_UP);
    powerUpList.clear();
    auto items = parsePowerUps(powerUpData);
    if (!items) {
        engine::Log::error("Stored power-up list " + engine::Log::quoted(powerUpData) + " is unreadable; the stock starts empty");
        return;
    }
    powerUpList = std::move(*items);
}

// Puts power-ups that were still equipped when last saved back into the stock. Unreadable text is
// dropped and its key cleared too, so the error is not logged again at the next load.
void UserProfile::restoreEquippedPowerUps() {
    const std::string text = getString(EQUIPPED_POWER_UP);
    if (text.empty()) return;
    auto items = parsePowerUps(text);
    if (!items)
        engine::Log::error("Stored equipped power-ups " + engine::Log::quoted(text) + " are unreadable; they are dropped");
    else
        powerUpList.insert(powerUpList.end(), items->begin(), items->end());
    savePowerUp();
    // Clearing the key stops the same items from being added again at every load. The enlarged
    // stock and the cleared key go out in one flush.
    setString(EQUIPPED_POWER_UP, "");
    engine::Preferences::store().flush();
}

void UserProfile::saveEquippedPowerUps() {
    std::vector<BasePowerUpData> items;
    // Empty slots and power-ups in any state but NOT_ACTIVE are left out, so a power-up already
    // triggered does not return to the stock. With nothing to keep, the key gets empty text, which
    // restoreEquippedPowerUps ignores.
    for (const auto* slot : {&GameData::firstPowerUp, &GameData::secondPowerUp, &GameData::thirdPowerUp})
        if (*slot && (*slot)->powerState == BasePowerUp::NOT_ACTIVE) items.push_back(BasePowerUpData::convertToBasePowerUpData(**slot));
    setString(EQUIPPED_POWER_UP, items.empty() ? std::string() : powerUpText(items));
}

void UserProfile::readIPHistory() {
    ipHistory = getString(IP_HISTORY);
    ipHistoryList.clear();
    if (ipHistory.empty()) return;
    auto j = nlohmann::ordered_json::parse(ipHistory, nullptr, false);
    bool ok = j.is_array();
    // Entries are gathered apart from ipHistoryList, so a non-string element halfway through
    // leaves the list empty and not half filled.
    std::vector<std::string> entries;
    if (ok) {
        for (const auto& element : j) {
            if (!element.is_string()) {
                ok = false;
                break;
            }
            entries.push_back(element.get<std::string>());
        }
    }
    if (!ok) {
        engine::Log::error("Stored address history is unreadable; it starts empty");
        return;
    }
    ipHistoryList = std::move(entries);
}

// If building the text throws, powerUpData still holds the previous text. The list in memory is
// emptied while the key is written with that older text.
void UserProfile::savePowerUp() {
    try {
        powerUpData = powerUpText(powerUpList);
    } catch (const std::exception& e) {
        engine::Log::error(std::string("Power-up list could not be written: ") + e.what());
        powerUpList.clear();
    }
    setString(POWER_UP, powerUpData);
}

void UserProfile::saveIPHistory() {
    try {
        nlohmann::ordered_json j = ipHistoryList;
        ipHistory = j.dump();
    } catch (const std::exception& e) {
        // Typically text that is not UTF-8.
        engine::Log::error(std::string("Address history could not be written: ") + e.what());
        ipHistoryList.clear();
    }
    setString(IP_HISTORY, ipHistory);
}

// Here level is a career index from 0. Level 0 is always open, and level 5 needs the main mission
// of map 4 to be at least 1. The upper bound may equal NUMBER_MAP because only level - 1 is used
// as an index.
bool UserProfile::isLevelUnlocked(int level) const {
    if (level == 0) return true;
    if (level < 1 || level > NUMBER_MAP) return false;
    return mapProfile[level - 1].MainMission() >= 1;
}

void UserProfile::saveLastSelectedLevelInSeason(int season, int level) {
    if (season < 1 || season > NUMBER_SEASON) {
        engine::Log::warning("Last selected level for unknown season " + ValueText::fromInt(season) + " ignored");
        return;
    }
    lastSelectedLevelInSeason[season - 1] = level;
    setInt(seasonKey(season - 1), level);
}

// Takes seasons 1 to 8, unlike getPlayedMapsBySeason and getNumberStarsBySeason, which count from
// 0.
int UserProfile::getLastSelectedLevelInSeason(int season) const {
    if (season < 1 || season > NUMBER_SEASON) return 0;
    return lastSelectedLevelInSeason[season - 1];
}

int UserProfile::getNumberStar() const {
    int stars = 0;
    for (const auto& map : mapProfile) stars += map.stars();
    return stars;
}

int UserProfile::getNumberCar() const {
    int count = 0;
    for (const auto& car : carProfile) count += car.IsBought() ? 1 : 0;
    return count;
}

// Counts cars with all four upgrades at 4, without asking whether the car is bought.
int UserProfile::getNumberFullyUpgradeCars() const {
    int count = 0;
    for (const auto& car : carProfile)
        if (car.Acceleration() == 4 && car.Speed() == 4 && car.Nitro() == 4 && car.Handling() == 4) ++count;
    return count;
}

// The season counts from 0 here and SeasonDescription counts from 1, hence the + 1: season 0
// covers the 10 levels of career season 1. A map counts as played once its main mission is at
// least 1.
int UserProfile::getPlayedMapsBySeason(int season) const {
    if (season < 0 || season >= NUMBER_SEASON) return 0;
    int first = SeasonDescription::getFirstLevelInSeason(season + 1);
    int end = first + SeasonDescription::getNumberLevelBySeason(season + 1);
    int count = 0;
    for (int i = first; i < end && i < NUMBER_MAP; ++i) count += mapProfile[i].MainMission() >= 1 ? 1 : 0;
    return count;
}

int UserProfile::getNumberStarsBySeason(int season) const {
    if (season < 0 || season >= NUMBER_SEASON) return 0;
    int first = SeasonDescription::getFirstLevelInSeason(season + 1);
    int end = first + SeasonDescription::getNumberLevelBySeason(season + 1);
    int stars = 0;
    // Stopping at NUMBER_MAP keeps the index inside mapProfile whatever season length the table
    // reports.
    for (int i = first; i < end && i < NUMBER_MAP; ++i) stars += mapProfile[i].stars();
    return stars;
}

// Compares the stars of all maps together with the season's threshold, so stars earned in any
// season help to open it.
bool UserProfile::isSeasonUnlocked(int season) const {
    if (season == 1) return true;
    if (season < 2 || season > NUMBER_SEASON) return false;
    return getNumberStar() >= SeasonDescription::getNumberStarsToUnlock(season);
}

// One more than the highest map index with progress, with gaps ignored: progress on maps 0 and 7
// gives 8. No progress at all gives 1, the same as progress on map 0 alone.
int UserProfile::getHighestLevel() const {
    int highest = 0;
    for (int i = 0; i < NUMBER_MAP; ++i)
        if (mapProfile[i].hasProgress()) highest = i;
    return highest + 1;
}

int UserProfile::getNumberPowerUpByType(int powerUpType, int level) const {
    int count = 0;
    for (const auto& item : powerUpList) count += item.t == powerUpType && item.l == level ? 1 : 0;
    return count;
}

void UserProfile::checkVIP() {
    // Also guards the index into kVipHours, since vipLevel is loaded without a range check.
    if (vipLevel < 1 || vipLevel > 3) return;
    // VIP ends as soon as the full time has passed: level 1 lasts 72 * 3600 = 259200 seconds and
    // is removed at exactly that age.
    if (engine::WallClock::now().secondsSince(lastBuyVip) < kVipHours[vipLevel] * 3600) return;
    VipLevel(0);
    engine::Preferences::store().flush();
}

// Ids below 10 are never recorded, so they give false. Ids 10 to 39 use bits 0 to 29 of the first
// mask. Later ids go to the second mask, where the index wraps at 32: id 40 is bit 30, id 42 is
// bit 0, and ids up to 71 have a bit of their own.
bool UserProfile::isAvatarBought(int id) const {
    int k = id - 10;
    if (k < 0) return false;
    return k <= 29 ? hasBit(avatarBought_1, k) : hasBit(avatarBought_2, k);
}

void UserProfile::boughtAvatar(int id) {
    int k = id - 10;
    if (k < 0) {
        engine::Log::warning("Avatar " + ValueText::fromInt(id) + " is free and never recorded as bought");
        return;
    }
    // The split at 29 must match isAvatarBought, or a purchase would be looked up in the wrong
    // mask.
    if (k <= 29)
        AvatarBought_1(withBit(avatarBought_1, k));
    else
        AvatarBought_2(withBit(avatarBought_2, k));
}

bool UserProfile::isPowerUpBought(int powerUpID) const { return hasBit(boughtPowerUp, powerUpID); }

// Adds one bit and keeps the others, so saving the same power-up twice changes nothing. Ids 0 to
// 31 have distinct bits.
void UserProfile::saveBoughtPowerUp(int powerUpID) { BoughtPowerUp(withBit(boughtPowerUp, powerUpID)); }

} // namespace vantorel
