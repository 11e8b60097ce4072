/*
 * Plays through the item tab of the car shop: buying items, equipping them into three slots,
 * unlocking slots and recovering equipped items after a restart. An item is a type and level
 * record in the profile's powerUpList; equipping takes one record out and fills a slot in
 * GameData, and unequipping appends it again. The slots are static, so they outlive a scene and
 * have to be reset to imitate a new process. Stock, slots and stored text are compared after each
 * step.
 */
#include "shop/items_menu.hpp"

#include <gtest/gtest.h>

#include "race/power_ups/nitro_tank_power_up.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class ItemsTest : public MenuTest {
protected:
    void openItems() {
        open("CarShop");
        ASSERT_TRUE(driver->press("Button Items"));
    }
    // Counts the records with this type and level. Levels start at 0, while the equip buttons
    // start at 1, so level 4 belongs to "Button Equip Handling 5".
    int count(int type, int level) { return profile().getNumberPowerUpByType(type, level); }
    void closeError() {
        frames(12);
        ASSERT_TRUE(driver->press("CloseError"));
    }
};

TEST_F(ItemsTest, AnItemIsPaidOnceAndWhole) {
    profile().Money(1249); // "Wheel Tuning" level 4 costs 1250
    openItems();
    ASSERT_TRUE(driver->press("Button Handling"));
    EXPECT_EQ(driver->text("labelInfo"), "Wheel Tuning");
    EXPECT_EQ(driver->text("labelItemsInfo"), "Maximize handling in a short period");
    // With none in stock there is nothing to equip; the button becomes available after the
    // purchase below.
    EXPECT_FALSE(driver->enabled("Button Equip Handling 5"));
    ASSERT_TRUE(driver->press("Panel 30"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 1 coin more. Do you want to buy more coin?");
    EXPECT_EQ(profile().Money(), 1249);
    EXPECT_EQ(count(BasePowerUp::HANDLING, 4), 0);
    closeError();
    profile().Money(1250);
    // Both presses fall into one frame and the coins cover one item, so a second charge or a
    // second record would show.
    ASSERT_TRUE(driver->queuePress("Panel 30"));
    ASSERT_TRUE(driver->queuePress("Panel 30"));
    frames(1);
    EXPECT_EQ(profile().Money(), 0);
    EXPECT_EQ(count(BasePowerUp::HANDLING, 4), 1);
    // The stored form of one record: t is the type, 1 for handling, and l is the level, 4.
    EXPECT_EQ(store.getString(std::string(UserProfile::POWER_UP)), "[{\"t\":1,\"l\":4}]");
    // Number labels count from 0 and panels from 1, so panel 30 goes with label 29.
    EXPECT_EQ(driver->text("labelNumberPowerUp_29"), "(1)");
    EXPECT_TRUE(driver->enabled("Button Equip Handling 5"));
}

TEST_F(ItemsTest, SlotRulesFirstEmptySlotAndALockedSecondSlotBlocksTheThird) {
    // Three nitro tanks of level 0 and one of level 1, enough to fill the slots and still have one
    // left to try with.
    profile().powerUpList = {{4, 0}, {4, 0}, {4, 0}, {4, 1}};
    profile().savePowerUp();
    // Slot 3 is opened while slot 2 stays locked, to show that the search for a free slot stops at
    // the locked one.
    profile().IsThirdSlotUnlocked(true);
    openItems();
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 1"));
    ASSERT_NE(GameData::firstPowerUp, nullptr);
    EXPECT_EQ(GameData::firstPowerUp->getPowerUpType(), BasePowerUp::NITRO_TANK);
    EXPECT_EQ(count(BasePowerUp::NITRO_TANK, 0), 2); // exactly one record gone
    EXPECT_EQ(driver->text("FirstPowerUp"), "shop_item_0");
    // Slot 2 locked and empty: slot 3, though open, stays out of reach.
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 1"));
    EXPECT_EQ(GameData::secondPowerUp, nullptr);
    EXPECT_EQ(GameData::thirdPowerUp, nullptr);
    EXPECT_EQ(count(BasePowerUp::NITRO_TANK, 0), 2);
    // Unlocking slot 2 (10 cash): paid once, then the next equips fill 2 and 3.
    profile().Diamond(10);
    ASSERT_TRUE(driver->queuePress("Lock Second Power Up"));
    ASSERT_TRUE(driver->queuePress("Lock Second Power Up"));
    frames(2);
    EXPECT_EQ(profile().Diamond(), 0);
    EXPECT_TRUE(profile().IsSecondSlotUnlocked());
    EXPECT_FALSE(driver->visible("lockItem_0"));
    // The level 1 tank goes into slot 2 and the level 0 tank after it into slot 3, so slots fill
    // in order.
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 2"));
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 1"));
    ASSERT_NE(GameData::secondPowerUp, nullptr);
    EXPECT_EQ(GameData::secondPowerUp->PowerUpItemLevel(), 1);
    ASSERT_NE(GameData::thirdPowerUp, nullptr);
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 1")); // all full: nothing
    // Of the three level 0 tanks, slots 1 and 3 hold one each. The press with full slots must not
    // use up the last one.
    EXPECT_EQ(count(BasePowerUp::NITRO_TANK, 0), 1);
    // Unequipping puts the record back at the end.
    ASSERT_TRUE(driver->press("Second powerUp"));
    EXPECT_EQ(GameData::secondPowerUp, nullptr);
    EXPECT_EQ(profile().powerUpList.back(), (BasePowerUpData{4, 1}));
    EXPECT_EQ(driver->text("labelNumberPowerUp_1"), "(1)");
    // Slot 3 short of cash: the message, nothing charged.
    profile().IsThirdSlotUnlocked(false);
    profile().Diamond(49);
    frames(1);
    ASSERT_TRUE(driver->press("Lock Third Power Up"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 1 cash more. Do you want to buy more cash?");
    EXPECT_EQ(profile().Diamond(), 49);
}

TEST_F(ItemsTest, AnEquippedItemNotFiredIsInStockAfterARestartAndAFiredOneIsGone) {
    profile().powerUpList = {{4, 2}, {3, 0}};
    profile().savePowerUp();
    profile().IsSecondSlotUnlocked(true);
    openItems();
    ASSERT_TRUE(driver->press("Button Equip Nitro Tank 3"));
    ASSERT_TRUE(driver->press("Button Nitro Rate"));
    ASSERT_TRUE(driver->press("Button Equip Nitro Rate 1"));
    // Equipped items leave the stock at once, so until they are fired their only record is the
    // separately stored equipped list.
    EXPECT_TRUE(profile().powerUpList.empty());
    // The race fires the second one.
    GameData::secondPowerUp->powerState = BasePowerUp::ACTIVATING;
    profile().saveEquippedPowerUps();
    engine::Preferences::store().flush();
    // A new process: the slots are empty and the unfired item is back in stock.
    store.dropUnflushed();
    GameData::resetForTests();
    ProfileManager::resetForTests();
    ProfileManager::init();
    EXPECT_EQ(profile().powerUpList, (std::vector<BasePowerUpData>{{4, 2}}));
    // The equipped list is emptied once its item is back in stock, so another start cannot return
    // the same item twice.
    EXPECT_EQ(store.getString(std::string(UserProfile::EQUIPPED_POWER_UP)), "");
    // The returned item must be flushed too, or ending the process right after start-up would lose
    // it.
    ASSERT_TRUE(store.flushedString(std::string(UserProfile::POWER_UP)));
    EXPECT_EQ(*store.flushedString(std::string(UserProfile::POWER_UP)), "[{\"t\":4,\"l\":2}]");
}

TEST_F(ItemsTest, ItemPagesWrapAndTheSlotsAreDrawnAfterStartUpEmptiedTheUsedOnes) {
    // A tank left in a slot by a finished race: its state is DISABLE, so opening the shop has to
    // empty the slot before drawing it.
    auto used = std::make_shared<NitroTankPowerUp>(3);
    used->powerState = BasePowerUp::DISABLE;
    GameData::firstPowerUp = used;
    openItems();
    EXPECT_EQ(GameData::firstPowerUp, nullptr);
    EXPECT_EQ(driver->text("FirstPowerUp"), "shop_slot_empty");
    EXPECT_EQ(driver->text("labelInfo"), "Extra Nitro Tank");
    // Nitro tanks are the first page, so going back wraps to the last one, panel_5, and going
    // forward returns to the start.
    ASSERT_TRUE(driver->press("Button Prev Items"));
    EXPECT_EQ(driver->text("labelInfo"), "Wheel Tuning");
    EXPECT_TRUE(driver->visible("panel_5"));
    EXPECT_FALSE(driver->visible("panel_0"));
    ASSERT_TRUE(driver->press("Button Next Items"));
    EXPECT_EQ(driver->text("labelInfo"), "Extra Nitro Tank");
}

} // namespace
} // namespace vantorel
