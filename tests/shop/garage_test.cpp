/*
 * Drives the car shop screen through its buttons and checks labels, profile values and stored text
 * after each step. The fixture supplies the profile, the store and the driver that presses
 * buttons, and the tests set balances and ownership in the profile before or between presses.
 * Purchases follow one pattern: try with one unit too little, read the shortfall message, then buy
 * with enough. Double presses are queued into a single frame to show that a purchase is charged
 * once.
 */
#include "shop/shop_scripts.hpp"

#include <gtest/gtest.h>

#include "data/car_profile.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "race/camera/free_look_cam.hpp"
#include "engine/core/maths.hpp"
#include "engine/physics/rigidbody.hpp"
#include "scenes/car_templates.hpp"
#include "shop/shop_purchase.hpp"
#include "tests/frontend/menu_fixture.hpp"

namespace vantorel {
namespace {

using menutest::MenuTest;

class GarageTest : public MenuTest {
protected:
    // Looked up on each call, so no pointer to the shop is kept when a test opens the scene again.
    ShopScripts* shop() { return engine::GameObject::findObjectOfType<ShopScripts>(); }
    // Takes the car's id in the profile, which is not its place in the shop: id 14 stands at shop
    // index 6, and shop index 14 holds id 3.
    CarProfile& car(int id) { return profile().CarProfile()[static_cast<std::size_t>(id)]; }
    // Steps the garage to a shop index with its arrows.
    // Lets the error panel fly in, then closes it.
    void closeError() {
        frames(12);
        ASSERT_TRUE(driver->press("CloseError"));
    }
    void showShopCar(int shopIndex) {
        // The step limit ends the loop after one full round if the index never comes up; the
        // assertion below then reports it.
        for (int step = 0; step < ShopCatalog::CAR_COUNT && shop()->carIndex != shopIndex; ++step)
            ASSERT_TRUE(driver->press("Button Next"));
        ASSERT_EQ(shop()->carIndex, shopIndex);
        // One more frame lets the labels and buttons catch up with the new car.
        frames(1);
    }
    std::string stored(std::string_view key) { return store.getString(std::string(key)); }
};

TEST_F(GarageTest, OpensOnTheSelectedCarWithItsOneNameAndWrapsBothWays) {
    struct Case { int selected; int shopIndex; const char* name; };
    for (const Case& c : {Case{0, 0, "Phantom"}, Case{14, 6, "SB 300"}, Case{3, 14, "Cobra"}, Case{10, 3, "Hatchet"}}) {
        SCOPED_TRACE(c.name);
        car(c.selected).IsBought(true);
        profile().SelectedCar(c.selected);
        open("CarShop");
        EXPECT_EQ(shop()->carIndex, c.shopIndex);
        EXPECT_EQ(driver->text("NameOfCarLabel"), c.name);
        int active = 0;
        // Counting the active models catches a previous car left standing beside the selected one,
        // which checking the chosen model alone would miss.
        for (engine::GameObject* model : shop()->cars) active += model->activeSelf() ? 1 : 0;
        EXPECT_EQ(active, 1);
        EXPECT_TRUE(shop()->cars[static_cast<std::size_t>(c.shopIndex)]->activeSelf());
    }
    profile().SelectedCar(0);
    // Index 0 is the first place, so Prev must go round to 14 and Next must come back to 0.
    open("CarShop");
    ASSERT_TRUE(driver->press("Button Prev"));
    EXPECT_EQ(shop()->carIndex, 14);
    EXPECT_EQ(driver->text("NameOfCarLabel"), "Cobra");
    ASSERT_TRUE(driver->press("Button Next"));
    EXPECT_EQ(shop()->carIndex, 0);
    // The show cars drive nothing: no body, no vehicle model.
    EXPECT_EQ(shop()->cars[0]->getComponent<engine::Rigidbody>(), nullptr);
    // They share their meshes, level by level, with the race's cars of the same model.
    engine::GameObject* raceCar = CarTemplates::build(0, {20, 0, 0}, engine::Quat::identity());
    for (int level = 0; level < 3; ++level) {
        const std::string part = "Body_LOD" + std::to_string(level);
        // Returns the raw pointer, so the comparison below asks for the same mesh object and not
        // merely one with equal contents.
        auto mesh = [&](engine::GameObject* car) {
            return car->transform().find(part)->gameObject().getComponent<engine::MeshRenderer>()->mesh().get();
        };
        EXPECT_EQ(mesh(shop()->cars[0]), mesh(raceCar)) << part;
    }
}

TEST_F(GarageTest, StatsPricesAndAccelerationTexts) {
    open("CarShop");
    EXPECT_EQ(driver->text("LabelIndicatorOfCar_0"), "4.15 s");
    EXPECT_FALSE(driver->visible("btnBuyCar"));
    EXPECT_FALSE(driver->visible("price")) << "an owned car: no bare coin";
    showShopCar(11);
    // Coin prices carry a thousands separator. The currency is told by the icon in "price", which
    // changes to cash for shop car 12 below.
    EXPECT_EQ(driver->text("btnBuyCar"), "385,600");
    EXPECT_EQ(driver->text("price"), "menu_icon_coin");
    EXPECT_TRUE(driver->visible("price"));
    for (const char* tab : {"Button Items", "Button Color"}) { // upgrades wait until it is bought
        ASSERT_TRUE(driver->press(tab)) << tab;
        frames(1);
        EXPECT_FALSE(driver->visible("btnBuyCar")) << "over the panel of " << tab;
    }
    // Going back to the buy tab has to bring the button back, as the car is still not owned.
    ASSERT_TRUE(driver->press("Button Buy Car"));
    frames(1);
    EXPECT_TRUE(driver->visible("btnBuyCar"));
    showShopCar(12);
    EXPECT_EQ(driver->text("btnBuyCar"), "500");
    EXPECT_EQ(driver->text("price"), "menu_icon_cash");
    // The upgrade tab's previews: shop 0 at acceleration 2 shows "> 4 s", shop 1 at 3 "> 4s".
    car(0).Acceleration(2);
    // Shop index 1 is car id 2. It is marked as owned here because upgrades are closed for a car
    // that is not bought.
    car(2).IsBought(true);
    car(2).Acceleration(3);
    // Level 4 is the top for nitro, hence "Max", no price and a full bar below.
    car(0).Nitro(4);
    // The levels were set directly in the profile, so the scene is opened again to build its texts
    // from them.
    open("CarShop");
    ASSERT_TRUE(driver->press("Button Upgrade"));
    EXPECT_EQ(driver->text("LabelIndicatorOfCar_0"), "4.02 s");
    EXPECT_EQ(driver->text("LabelIndicatorOfCar_4"), "> 4 s");
    EXPECT_EQ(driver->text("LabelUpdateLevel_3"), "Max");
    EXPECT_EQ(driver->text("LabelUpdatePrice_3"), "");
    EXPECT_FALSE(driver->visible("upgradeCoin_3")) << "a maxed stat: no bare coin";
    EXPECT_TRUE(driver->visible("upgradeCoin_0"));
    EXPECT_EQ(driver->text("LabelIndicatorOfCar_7"), driver->text("LabelIndicatorOfCar_3")); // no "> " at the top
    EXPECT_EQ(driver->fill("IndicatorUpdate_3"), 1.0f);
    ASSERT_TRUE(driver->press("Button Buy Car"));
    showShopCar(1);
    ASSERT_TRUE(driver->press("Button Upgrade"));
    EXPECT_EQ(driver->text("LabelIndicatorOfCar_4"), "> 4s");
}

TEST_F(GarageTest, BuyingACarPaysOnceAndWhole) {
    // Exactly the price of shop car 2, which is car id 1, so one purchase leaves 0.
    profile().Diamond(15);
    open("CarShop");
    showShopCar(2);
    EXPECT_TRUE(driver->visible("btnBuyCar"));
    // A car that is not owned can be looked at but not raced.
    EXPECT_FALSE(driver->enabled("Button Race"));
    // Both presses land in the same frame, before the button can disappear. The second must
    // neither charge again nor push the balance below 0.
    ASSERT_TRUE(driver->queuePress("btnBuyCar"));
    ASSERT_TRUE(driver->queuePress("btnBuyCar"));
    frames(1);
    EXPECT_EQ(profile().Diamond(), 0);
    EXPECT_EQ(stored(UserProfile::DIAMOND), "0");
    EXPECT_TRUE(car(1).IsBought());
    // The purchase has to reach the stored record of the car as well as the profile in memory.
    EXPECT_NE(stored("carStatus_1").find("\"b\":1"), std::string::npos);
    EXPECT_EQ(profile().SelectedCar(), 1);
    EXPECT_FALSE(driver->visible("btnBuyCar"));
    EXPECT_TRUE(driver->enabled("Button Race"));

    // One coin or cash short: the message with the exact shortfall, nothing charged.
    profile().Money(40549);
    showShopCar(1);
    ASSERT_TRUE(driver->press("btnBuyCar"));
    EXPECT_TRUE(driver->visible("panelError"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 1 coin more. Do you want to buy more coin?");
    EXPECT_EQ(profile().Money(), 40549);
    EXPECT_FALSE(car(2).IsBought());
    closeError();
    showShopCar(14);
    // The purchase above used up the cash, so the shortfall named here is the full price of 800.
    ASSERT_TRUE(driver->press("btnBuyCar"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 800 cash more. Do you want to buy more cash?");
    closeError();
    // With no coins the shortfall equals the price, which also shows that the message groups
    // thousands: "40,550".
    profile().Money(0);
    showShopCar(1);
    ASSERT_TRUE(driver->press("btnBuyCar"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 40,550 coin more. Do you want to buy more coin?");
}

TEST_F(GarageTest, PaintIsBoughtOncePerCarAndPaintsOnlyThePlayersCar) {
    // Red costs 3 cash, so the balance covers one payment and a second charge from the double
    // press would show.
    profile().Diamond(3);
    open("CarShop");
    ASSERT_TRUE(driver->press("Button Color"));
    // Taken before the purchase, to compare with the shared paint once the garage car is red.
    const glm::vec4 opponentPaint = CarTemplates::paint(0)->color();
    ASSERT_TRUE(driver->queuePress("Button Red"));
    ASSERT_TRUE(driver->queuePress("Button Red"));
    frames(2); // the price tags follow in the next frame
    EXPECT_EQ(profile().Diamond(), 0);
    EXPECT_EQ(car(0).Color(), 6);
    EXPECT_TRUE(car(0).isColorBought(6));
    EXPECT_NE(stored("carStatus_0").find("\"c\":6"), std::string::npos);
    // stored() also sees values that are not flushed yet; flushedString shows only what would
    // survive the process ending now.
    ASSERT_TRUE(store.flushedString("carStatus_0"));
    EXPECT_NE(store.flushedString("carStatus_0")->find("\"c\":6"), std::string::npos); // the handler flushes
    // Colour 6 has price tag 5, so tag and colour numbers are one apart here.
    EXPECT_FALSE(driver->visible("colorPrice_5"));
    // All three levels of detail of the shown car take the paint; the race's shared paint does not.
    const glm::vec4 red = shop()->colors[6];
    for (int level = 0; level < 3; ++level) {
        auto* body = shop()->cars[0]->transform().find("Body_LOD" + std::to_string(level));
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->gameObject().getComponent<engine::MeshRenderer>()->sharedMaterials()[0]->color(), red) << level;
    }
    EXPECT_EQ(CarTemplates::paint(0)->color(), opponentPaint);

    // One cash short of grey: the message in plain decimal, nothing charged; black is free.
    profile().Diamond(1);
    ASSERT_TRUE(driver->press("Button Grey"));
    EXPECT_EQ(driver->text("labelErrorDes"), "You need 1 cash more. Do you want to buy more cash?");
    EXPECT_EQ(profile().Diamond(), 1);
    EXPECT_EQ(car(0).Color(), 6);
    closeError();
    // Changing to black first makes the next press a real change back to red, and the balance of 1
    // shows that red is not charged again.
    ASSERT_TRUE(driver->press("Button Black"));
    EXPECT_EQ(car(0).Color(), 0);
    ASSERT_TRUE(driver->press("Button Red")); // bought already: free
    EXPECT_EQ(profile().Diamond(), 1);
    EXPECT_EQ(car(0).Color(), 6);
    // Shop car 14 in blue: its second tone turns navy.
    car(3).boughtColor(2);
    car(3).Color(2);
    showShopCar(14);
    EXPECT_EQ(shop()->HighColorMaterial[15]->color(), ShopScripts::NAVY);
    EXPECT_EQ(shop()->HighColorMaterial[14]->color(), shop()->colors[2]);
    showShopCar(10);
    EXPECT_FALSE(driver->visible("Button Red"));
}

TEST_F(GarageTest, AnUpgradeLevelIsPaidOnceAndWritesCoinsThenLevel) {
    // The last argument is the level to be reached: 1 for the first upgrade, 2 for the next.
    // Prices come from ShopPurchase, so the test follows changes to them.
    const int price = ShopPurchase::upgradePrice(0, ShopPurchase::SPEED, 1);
    // Keeps price - 1 above zero, so the failed attempt starts from a real balance.
    ASSERT_GT(price, 1);
    profile().Money(price - 1);
    open("CarShop");
    ASSERT_TRUE(driver->press("Button Upgrade"));
    ASSERT_TRUE(driver->press("Panel Speed"));
    // Upgrades word the message with "coins" even for a shortfall of 1, while the car purchase
    // says "coin". The two texts are checked separately.
    EXPECT_EQ(driver->text("labelErrorDes"),
              "You need 1 coins more. Do you want to buy more coins?");
    EXPECT_EQ(car(0).Speed(), 0);
    closeError();
    // Enough for two levels, so the second queued press could be afforded. That only one level is
    // bought must come from the limit of one purchase per frame, not from a lack of coins.
    profile().Money(price + ShopPurchase::upgradePrice(0, ShopPurchase::SPEED, 2));
    ASSERT_TRUE(driver->queuePress("Panel Speed"));
    ASSERT_TRUE(driver->queuePress("Panel Speed"));
    frames(1);
    EXPECT_EQ(car(0).Speed(), 1);
    EXPECT_EQ(profile().Money(), ShopPurchase::upgradePrice(0, ShopPurchase::SPEED, 2));
    EXPECT_EQ(stored(UserProfile::MONEY), std::to_string(profile().Money()));
    // The label names the level on offer: with one level bought it reads "Level 2".
    EXPECT_EQ(driver->text("LabelUpdateLevel_1"), "Level 2");
    ASSERT_TRUE(driver->press("Panel Speed")); // the next frame buys the next level
    EXPECT_EQ(car(0).Speed(), 2);
    EXPECT_EQ(profile().Money(), 0);
}

TEST_F(GarageTest, ViewsLightAndBackKey) {
    open("CarShop");
    FreeLookCam* look = shop()->freeLookCam;
    ASSERT_NE(look, nullptr);
    // Opens the free look: the camera stops turning by itself, the button panel goes away and the
    // pivot moves lower and further out, from (0, 1.5, 6) to (0, 0.5, 9).
    ASSERT_TRUE(driver->press("viewCarButton"));
    EXPECT_FALSE(look->IsAutoRotation());
    EXPECT_FALSE(driver->visible("buttonPanel"));
    EXPECT_TRUE(driver->visible("turnOnLightButton"));
    EXPECT_FALSE(shop()->cameraPath->activeSelf());
    EXPECT_EQ(look->pivotObject->transform().localPosition(), glm::vec3(0, 0.5f, 9));
    // The beams reach forward from the lamps, low over the floor, not up into the room.
    const auto* beams = look->flareLayer->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(beams && beams->mesh());
    // The bounds are the mesh's own, so the limits below are in its local space and do not depend
    // on where the car stands.
    const engine::Bounds& reach = beams->mesh()->bounds();
    EXPECT_LT(reach.max().y, 1.6f);
    EXPECT_GT(reach.max().z, 5.5f);
    // The starting state is read instead of assumed. The label tells the state after the press, so
    // lights that were on give "LIGHT: OFF".
    const bool lit = look->flareLayer->activeSelf();
    ASSERT_TRUE(driver->press("turnOnLightButton"));
    EXPECT_NE(look->flareLayer->activeSelf(), lit);
    EXPECT_EQ(driver->text("changeLightLabel"), lit ? "LIGHT: OFF" : "LIGHT: ON");
    ASSERT_TRUE(driver->press("turnOnLightButton"));
    EXPECT_EQ(driver->text("changeLightLabel"), lit ? "LIGHT: ON" : "LIGHT: OFF");
    back(); // leaves the free look, not the screen
    EXPECT_TRUE(look->IsAutoRotation());
    EXPECT_EQ(look->pivotObject->transform().localPosition(), glm::vec3(0, 1.5f, 6));
    EXPECT_TRUE(shop()->cameraPath->activeSelf());
    // Waits out a fade before checking the scene, so a change of screen begun by the first back
    // key would have shown by now.
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
    // With the free look closed, the same key now leaves the shop; the longer wait gives the
    // change of scene time to finish.
    back();
    frames(kFadeFrames * 3);
    EXPECT_NE(scene(), "CarShop");
}

} // namespace
} // namespace vantorel
