/*
 * Checks the offer screen from stored offers to visible panels, then its paging and its way out.
 * The tests write the offer list and the bought flags into the profile first, open the screen on
 * it, and run frames by hand, because the menu reacts to a purchase, scrolls and changes scene as
 * frames pass. Where the screen returns to, and whether the garage opens as a shop, goes through
 * the MenuStatics that the fixture resets between tests.
 */
#include "frontend/offer_menu.hpp"

#include <gtest/gtest.h>

#include "data/offer_profile.hpp"
#include "data/value_text.hpp"
#include "engine/core/log.hpp"
#include "engine/ui/scroll_panel.hpp"
#include "frontend/menu_controls.hpp"
#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using menutest::PlayerScreenTest;

class OfferMenuTest : public PlayerScreenTest {
protected:
    // Replaces the stored list with one entry per car, dated from the wall clock's now to 30 hours
    // later, and saves it. Call it before show(), so that the screen opens on these offers. An
    // empty list is allowed and leaves no offers.
    void offer(std::initializer_list<int> cars) {
        auto& list = ProfileManager::offerProfile->offerProfileList;
        list.clear();
        const engine::DateTime now = engine::WallClock::now();
        for (int car : cars) list.push_back({car, ValueText::fromDate(now), ValueText::fromDate(now.addHours(30))});
        ProfileManager::offerProfile->saveOfferProfileData();
    }
    OfferMenu* menu() { return engine::GameObject::findObjectOfType<OfferMenu>(); }
    // The cast is unchecked, so a screen that has a scrollPanel must have been opened with show()
    // first.
    engine::ScrollPanel& scroll() { return *static_cast<engine::ScrollPanel*>(find("scrollPanel")); }
};

TEST_F(OfferMenuTest, ThePanelsShownFollowTheStoredOffers) {
    offer({GameData::PAGANI_ZONDA, GameData::PORSCHE_911, GameData::FERRARI_FXX});
    show("OfferMenu");
    // A panel belongs to a car, not to a place in the list: the Zonda has panel 1, the 911 panel 6
    // and the FXX panel 9, although they were stored as first, second and third.
    for (int k = 0; k < 10; ++k) EXPECT_EQ(find(MenuControls::row("background", k))->visible(), k == 1 || k == 6 || k == 9) << k;
    EXPECT_EQ(menu()->count(), 3);
    EXPECT_EQ(driver->text("carNameLabel_1"), GameData::getNewCarName(GameData::PAGANI_ZONDA));
    EXPECT_EQ(driver->text("priceLabel_9"), "385,600 coins");
    EXPECT_EQ(driver->text("priceLabel_1"), "680 cash");
    EXPECT_EQ(driver->text("day_1"), "") << "the time left stays empty";
    for (const char* unit : {"dayUnit_1", "hourUnit_1", "minuteUnit_1", "secondUnit_1"})
        EXPECT_FALSE(driver->visible(unit)) << unit << " with no number beside it";
    EXPECT_TRUE(LevelLoader::isLoading);
    EXPECT_FALSE(MenuStatics::isLoadingShop) << "browsing the garage is settled on the way out";

    // Buying one of the cars drops its offer and hides its panel for the visit.
    profile().CarProfile()[GameData::PORSCHE_911].IsBought(true);
    // Setting the bought flag does not tell the menu anything. It finds the change while a frame
    // runs, so the count falls from 3 to 2 only after this call.
    frames(1);
    EXPECT_FALSE(find("background_6")->visible());
    EXPECT_EQ(menu()->count(), 2);
}

TEST_F(OfferMenuTest, PagingWrapsBothWays) {
    offer({GameData::PAGANI_ZONDA, GameData::PORSCHE_911, GameData::FERRARI_FXX});
    show("OfferMenu");
    // A page is 800 wide and the nearest one wins, with a tie going to the even page: 400 is 0.5
    // pages and gives 0, 1200 is 1.5 and gives 2, 2000 is 2.5 and gives 2.
    const std::pair<float, int> pages[] = {{0, 0}, {399, 0}, {400, 0}, {1200, 2}, {2000, 2}, {1600, 2}, {800, 1}};
    for (auto [x, page] : pages) EXPECT_EQ(OfferMenu::pageOf(x), page) << x;
    struct Case {
        float from;
        bool forward;
        int to;
    };
    // The step starts from the page nearest to the scroll position. From 1200, which counts as
    // page 2, next wraps to 0; from 0, prev wraps to 2.
    for (const Case& c : {Case{1600, true, 0}, Case{1600, false, 1}, Case{0, false, 2}, Case{0, true, 1}, Case{1200, true, 0}}) {
        scroll().setScrollPosition({c.from, 0});
        c.forward ? menu()->next() : menu()->prev();
        EXPECT_EQ(menu()->page(), c.to) << c.from << (c.forward ? " next" : " prev");
        EXPECT_FLOAT_EQ(menu()->scrollAnimation->endValue().x, c.to * 800.0f);
        // The animation starts at the exact position, even between two pages, so the panel does
        // not jump when a button is pressed in mid-scroll.
        EXPECT_FLOAT_EQ(menu()->scrollAnimation->startValue().x, c.from);
    }
    // Thirty frames of 1/30 second give the animation one second to finish. The last case above
    // was heading for page 0.
    frames(30);
    EXPECT_FLOAT_EQ(scroll().scrollPosition().x, 0.0f);
    ASSERT_TRUE(driver->press("next"));
    frames(30);
    EXPECT_FLOAT_EQ(scroll().scrollPosition().x, 800.0f);
}

TEST_F(OfferMenuTest, AnEmptyListLeavesOnceAlsoThroughTheFader) {
    // Ten panels stand for ten cars. With all of them bought and the list empty, there is nothing
    // left to offer.
    for (int k = 0; k < 10; ++k) profile().CarProfile()[static_cast<std::size_t>(OfferProfile::convertIntToCarID(k))].IsBought(true);
    offer({});
    show("MainMenu");
    // The capture starts after the main menu was opened, so the one MainMenu line counted below is
    // the return from the offer screen.
    engine::LogCapture log;
    ASSERT_TRUE(AutoFade::LoadLevel("OfferMenu"));
    // Three fades' worth of frames cover the way there and back, with time left for a second
    // return to show up in the log if the menu asked for one.
    frames(kFadeFrames * 3);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_EQ(log.count("scene: OfferMenu"), 1u);
    EXPECT_EQ(log.count("scene: MainMenu"), 1u) << "one way back";
    EXPECT_FALSE(MenuStatics::isLoadingShop);

    // Paging with nothing shown does nothing.
    engine::GameObject* object = engine::GameObject::create("Lone");
    // No frame runs after the component is added, so this menu has no panels and a count of zero,
    // over which no page can wrap.
    OfferMenu* lone = object->addComponent<OfferMenu>();
    lone->next();
    lone->prev();
    EXPECT_EQ(lone->page(), 0);
}

TEST_F(OfferMenuTest, BackReturnsWhereThePlayerCameFromAndOnlyTheGarageIsOpenedAsAShop) {
    offer({GameData::BUGATTI_VEYRON});
    show("OfferMenu");
    driver->press("back");
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "MainMenu");
    EXPECT_FALSE(MenuStatics::isLoadingShop) << "a career race's garage keeps its Race button";

    // The first half relied on the start value of this static, which leads to the main menu. It is
    // set before show(), and this time the screen is left with the back key instead of the button.
    MenuStatics::offerPreviousLevel = "CarShop";
    show("OfferMenu");
    back();
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "CarShop");
    EXPECT_TRUE(MenuStatics::isLoadingShop);
}

} // namespace
} // namespace vantorel
