/*
 * Drives the avatar and nation screens through their click handlers and checks what reaches the
 * player's profile and the preference store. The tests set up the profile, show the screen, then
 * press a control or hand one straight to the handler; marks showing the current choice are read a
 * frame later. Profile values carry over between the cases of a table, so a case sets the purse it
 * needs. The last test changes the process environment and installs stores of its own, then puts
 * both back.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "data/nation_detection.hpp"
#include "engine/ui/control.hpp"
#include "frontend/choose_avatar_scripts.hpp"
#include "frontend/edit_national.hpp"
#include "frontend/menu_controls.hpp"
#include "tests/frontend/player_screen_fixture.hpp"

namespace vantorel {
namespace {

using menutest::PlayerScreenTest;

// Avatar ids count from 0 while tile names count from 1, so choose(24) hands over "Avatar 25". The
// screen must be showing, because both lookups are dereferenced unchecked.
class AvatarTest : public PlayerScreenTest {
protected:
    // A tile's click, as the shared handler gets it (most tiles lie outside the scrolled view).
    void choose(int id) {
        auto* menu = engine::GameObject::findObjectOfType<ChooseAvatarScripts>();
        menu->ChooseAvatar(*find("Avatar " + std::to_string(id + 1)));
    }
};

TEST_F(AvatarTest, TileNamesGiveTheirAvatarAndNothingElseDoes) {
    // The valid names run from 1 to 70. A leading zero, a trailing letter, another prefix or a
    // missing number gives -1, so the whole name has to match and not just its start.
    const std::pair<const char*, int> cases[] = {{"Avatar 1", 0}, {"Avatar 10", 9}, {"Avatar 70", 69}, {"Avatar 0", -1}, {"Avatar 71", -1},
                                                 {"Avatar 01", -1}, {"Avatar 5x", -1}, {"Panel 5", -1}, {"Avatar ", -1}};
    for (auto [name, id] : cases) EXPECT_EQ(ChooseAvatarScripts::avatarOfTile(name), id) << name;
}

TEST_F(AvatarTest, EachPriceBandChargesOnceAndStoresTheMask) {
    struct Case {
        int id;
        int money, diamond;
        int moneyAfter, diamondAfter;
    };
    // The cases sit on the edges of the price bands: 3 is free, 10 and 24 cost 750 coins, 25 costs
    // 2000 coins, 41 and 54 cost 2 diamonds and 69 costs 5. Avatar 24 leaves 1000 - 750 = 250
    // coins, and 54 leaves 3 - 2 = 1 diamond with the coins untouched.
    const Case cases[] = {{3, 0, 0, 0, 0}, {10, 750, 0, 0, 0}, {24, 1000, 0, 250, 0}, {25, 2000, 1, 0, 1},
                          {41, 0, 2, 0, 0},  {54, 10, 3, 10, 1}, {69, 0, 5, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        profile().Money(c.money);
        profile().Diamond(c.diamond);
        show("Avatar");
        // Read after the screen is up, so that just the two choices below count. Each of them
        // flushes once, the second without a charge because the avatar is owned by then.
        const int flushes = store.flushCount();
        choose(c.id);
        choose(c.id);
        EXPECT_EQ(profile().AvatarID(), c.id);
        EXPECT_EQ(profile().Money(), c.moneyAfter);
        EXPECT_EQ(profile().Diamond(), c.diamondAfter);
        EXPECT_EQ(store.flushCount(), flushes + 2);
        // Avatars below 10 are free and have no buy button. The button rows start at avatar 10, so
        // avatar 25 has btnBuy_15.
        if (c.id >= 10) {
            EXPECT_TRUE(profile().isAvatarBought(c.id));
            EXPECT_FALSE(find(MenuControls::row("btnBuy", c.id - 10))->visible());
        }
        // The selection mark follows the profile on the next frame, not inside the click.
        frames(1);
        EXPECT_TRUE(find(MenuControls::row("btnSelected", c.id))->visible());
        EXPECT_FALSE(find(MenuControls::row("btnSelected", 0))->visible() && c.id != 0);
    }
    // Avatar 41 is the top bit of the second mask; 54 and 69 are bits 12 and 27.
    EXPECT_EQ(static_cast<unsigned>(profile().AvatarBought_2()), (1u << 31) | (1u << 12) | (1u << 27));
    // The mask is stored as a signed 32-bit number: 2147483648 + 134217728 + 4096 = 2281705472,
    // and less 4294967296 that is -2013261824.
    EXPECT_EQ(store.flushedString("boughtAvatar_2"), "-2013261824");
    // Bits count from avatar 10, so 10, 24 and 25 give bits 0, 14 and 15. The purchases of the
    // whole loop add up here because the profile is not reset between cases.
    EXPECT_EQ(static_cast<unsigned>(profile().AvatarBought_1()), (1u << 0) | (1u << 14) | (1u << 15));
}

TEST_F(AvatarTest, AShortPurseShowsTheExactShortfallAndChargesNothing) {
    struct Case {
        int id, money, diamond;
        const char* message;
    };
    // The message names the price less the purse: 2000 - 500 = 1500 and 750 - 100 = 650 coins, 2 -
    // 1 = 1 and 5 - 4 = 1 cash. Diamonds are called cash in the text.
    const Case cases[] = {
        {25, 500, 0, "You need 1500 coin more. Do you want to buy more coin?"},
        {11, 100, 0, "You need 650 coin more. Do you want to buy more coin?"},
        {40, 0, 1, "You need 1 cash more. Do you want to buy more cash?"},
        {69, 0, 4, "You need 1 cash more. Do you want to buy more cash?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        profile().Money(c.money);
        profile().Diamond(c.diamond);
        // A known avatar other than those tried, so that a refused purchase that still changed the
        // choice would show.
        profile().AvatarID(2);
        show("Avatar");
        choose(c.id);
        EXPECT_TRUE(driver->visible("panelError"));
        EXPECT_EQ(driver->text("LabelError"), c.message);
        EXPECT_EQ(profile().Money(), c.money);
        EXPECT_EQ(profile().Diamond(), c.diamond);
        EXPECT_EQ(profile().AvatarID(), 2);
        EXPECT_FALSE(profile().isAvatarBought(c.id));
        EXPECT_TRUE(find(MenuControls::row("btnBuy", c.id - 10))->visible());
        frames(10);
        driver->press("CloseError");
        EXPECT_FALSE(driver->visible("panelError"));
    }
}

TEST_F(AvatarTest, ABoughtAvatarIsFreeAfterwardsAndAPressOnATileChoosesIt) {
    profile().boughtAvatar(30);
    profile().Money(0);
    show("Avatar");
    // btnBuy_20 belongs to avatar 30, which is owned; its neighbour 31 is not and keeps its
    // button.
    EXPECT_FALSE(find("btnBuy_20")->visible());
    EXPECT_TRUE(find("btnBuy_21")->visible());
    choose(30);
    EXPECT_EQ(profile().AvatarID(), 30);
    driver->press("Avatar 2");
    EXPECT_EQ(profile().AvatarID(), 1);
    driver->press("Back");
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "UserInfo");
}

class NationTest : public PlayerScreenTest {};

// Tile "Panel N" stands for nation N - 1, so "Panel 1" stores 0 and "Panel 86" stores 85. An
// enabled chooseFlag control marks the current nation; the badge changes with the press itself,
// the marks a frame later.
TEST_F(NationTest, AFlagTileStoresItsNationAndOnlyThatFlagIsMarked) {
    profile().Nation(80);
    show("National");
    EXPECT_TRUE(driver->enabled("chooseFlag_80"));
    EXPECT_FALSE(driver->enabled("chooseFlag_0"));
    ASSERT_TRUE(driver->press("Panel 1")) << "a disabled flag does not block its tile";
    EXPECT_EQ(profile().Nation(), 0);
    EXPECT_EQ(store.flushedString("nationID"), "0");
    EXPECT_EQ(driver->text("flagIcon"), "player_flag_0") << "the badge shows the flag just picked";
    frames(1);
    EXPECT_TRUE(driver->enabled("chooseFlag_0"));
    EXPECT_FALSE(driver->enabled("chooseFlag_80"));
    auto* menu = engine::GameObject::findObjectOfType<EditNational>();
    menu->ChooseNation(*find("Panel 86"));
    EXPECT_EQ(profile().Nation(), 85);
    // "Back" is no flag tile: handing it to the handler leaves the nation at 85, yet the handler
    // still flushes once.
    const int flushes = store.flushCount();
    menu->ChooseNation(*find("Back"));
    EXPECT_EQ(profile().Nation(), 85);
    EXPECT_EQ(store.flushCount(), flushes + 1);
    driver->press("Back");
    frames(kFadeFrames);
    EXPECT_EQ(scene(), "UserInfo");
}

// A first run takes its nation from the system language; the rest of the profile is untouched.
TEST_F(NationTest, ANewProfileFollowsTheSystemLanguage) {
    struct Case {
        const char* lcAll;
        const char* lang;
        int nation;
    };
    // LC_ALL wins over LANG: "C" beside en_US gives 84, where en_US alone gives 80. Several
    // languages can share a nation, as es, ca and eu do with 71.
    const Case cases[] = {
        {nullptr, "en_US.UTF-8", 80}, {"C", "en_US.UTF-8", 84}, {nullptr, "zh_CN.UTF-8", 81}, {nullptr, "zh_TW.UTF-8", 81},
        {nullptr, "es_ES.UTF-8", 71}, {nullptr, "ca_ES", 71},     {nullptr, "eu_ES", 71},       {nullptr, "da_DK.UTF-8", 21},
        {nullptr, "fo_FO", 21},       {nullptr, "lt_LT", 21},     {nullptr, "pt_BR.UTF-8", 60}, {"POSIX", nullptr, 84},
        {nullptr, "de_DE.UTF-8", 29}, {nullptr, "sw_KE", 81},
    };
    // Copies the value, since the pointer from getenv may not survive a later setenv or unsetenv.
    // An unset variable stays distinct from an empty one, so it can be unset again at the end.
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto lcAll = keep("LC_ALL"), lcMessages = keep("LC_MESSAGES"), lang = keep("LANG");
    auto put = [](const char* name, const char* value) { value ? setenv(name, value, 1) : unsetenv(name); };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lang ? c.lang : "-"));
        put("LC_ALL", c.lcAll);
        // LC_MESSAGES ranks between LC_ALL and LANG, so a value from the machine running the test
        // could override the case's LANG.
        unsetenv("LC_MESSAGES");
        put("LANG", c.lang);
        NationDetection::injectSystemLocale(std::nullopt);
        // An empty store makes init() treat this as a first run and detect the nation. It must be
        // installed before the reset and init, which load from whatever store is current.
        engine::MemoryPreferenceStore fresh;
        engine::Preferences::install(&fresh);
        ProfileManager::resetForTests();
        ProfileManager::init();
        EXPECT_EQ(profile().Nation(), c.nation);
        EXPECT_EQ(fresh.flushedString("nationID"), std::to_string(c.nation));
        // `fresh` is destroyed at the end of this pass, so the fixture's store has to be back in
        // place before that.
        engine::Preferences::install(&store);
    }
    put("LC_ALL", lcAll ? lcAll->c_str() : nullptr);
    put("LC_MESSAGES", lcMessages ? lcMessages->c_str() : nullptr);
    put("LANG", lang ? lang->c_str() : nullptr);
    // The profiles left by the last case were loaded from its own store; this rebuilds them from
    // the fixture's, after the environment is restored.
    ProfileManager::resetForTests();
    ProfileManager::init();
}

} // namespace
} // namespace vantorel
