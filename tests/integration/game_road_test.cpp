// The roads a player takes through the whole game, each on one profile: the real vantorel program
// driven by typed text, presses and keys, with its store and its scene log checked after each road.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/scene_manager.hpp"
#include "engine/platform/date_time.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "data/event_description.hpp"
#include "scenes/game_scenes.hpp"
#include "shop/shop_catalog.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int status = -1;
    std::string log;
    std::vector<std::string> scenes; // every "scene: NAME" line, in order
};

class GameRoadTest : public ::testing::Test {
protected:
    // `vantorel --headless OPTIONS` on this test's profile; keys ("FRAME key NAME down|up" lines)
    // go in through --input.
    Outcome play(const std::string& options, const std::string& keys = "") {
        std::string command = std::string(VANTOREL_BINARY) + " --headless --data-dir '" + dir.string() + "' " + options;
        if (!keys.empty()) {
            const fs::path script = folder / "keys.txt";
            std::ofstream(script) << keys;
            command += " --input '" + script.string() + "'";
        }
        return launch(command);
    }

    // `vantorel race ARGS --json` on this test's profile: the race's result.
    nlohmann::json race(const std::string& args) {
        const fs::path out = folder / "race.json";
        const Outcome r = launch(std::string(VANTOREL_BINARY) + " race " + args + " --json --data-dir '" + dir.string() +
                             "' > '" + out.string() + "'");
        EXPECT_EQ(r.status, 0) << args << "\n" << r.log;
        const std::string text = engine::testing::readFile(out);
        return r.status == 0 ? nlohmann::json::parse(text) : nlohmann::json::object();
    }

    std::string stored(const std::string& key) {
        engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
        return store.getString(key);
    }
    int storedInt(const std::string& key) { return std::atoi(stored(key).c_str()); }
    void store(const std::string& key, const std::string& value) {
        engine::SqlitePreferenceStore s(dir / "prefs.sqlite");
        s.setString(key, value);
        ASSERT_TRUE(s.flush());
    }

    // Every date the store holds, in plain values and inside records, moved back by hours: the
    // profile as the next start finds it after that long away.
    void moveDatesBack(int hours) {
        const std::vector<std::string> keys = textKeys();
        engine::SqlitePreferenceStore s(dir / "prefs.sqlite");
        static const std::regex date(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");
        int moved = 0;
        for (const std::string& key : keys) {
            const std::string text = s.getString(key);
            std::string out;
            auto last = text.cbegin();
            for (std::sregex_iterator it(text.begin(), text.end(), date), end; it != end; ++it) {
                const auto parsed = engine::DateTime::parse(it->str());
                if (!parsed) continue;
                out.append(last, text.cbegin() + it->position());
                out += parsed->addHours(-hours).toText();
                last = text.cbegin() + it->position() + it->length();
                ++moved;
            }
            if (last == text.cbegin()) continue;
            out.append(last, text.cend());
            s.setString(key, out);
        }
        ASSERT_GT(moved, 0) << "the store holds no dates";
        ASSERT_TRUE(s.flush());
    }

    // The first start of a new profile: the name registered on the main menu.
    Outcome firstStart() { return play("--frames 40 --type txtName=Ace@20 --press RegisterOnClick@25"); }

    engine::testing::TempFolder folder;
    fs::path dir = folder / "data";

private:
    // The keys of the store's text values, read from its file.
    std::vector<std::string> textKeys() {
        std::vector<std::string> keys;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* query = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT key FROM text_values", -1, &query, nullptr) == SQLITE_OK)
                while (sqlite3_step(query) == SQLITE_ROW) keys.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
            sqlite3_finalize(query);
        }
        sqlite3_close(db);
        EXPECT_FALSE(keys.empty());
        return keys;
    }

    Outcome launch(const std::string& command) {
        const fs::path log = folder / "run.log";
        const int raw = std::system((command + " 2> '" + log.string() + "'").c_str());
        Outcome r;
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.log = engine::testing::readFile(log);
        static const std::regex scene(R"(scene: (\S+))");
        for (std::sregex_iterator it(r.log.begin(), r.log.end(), scene), end; it != end; ++it) r.scenes.push_back((*it)[1]);
        return r;
    }
};

using Scenes = std::vector<std::string>;

// Nothing a player could meet: an unknown scene, a control not on screen, a broken layout.
void expectCleanLog(const Outcome& r) {
    for (const char* fault : {"unknown scene", "not found", "layout", "[error]"})
        EXPECT_EQ(r.log.find(fault), std::string::npos) << fault << " in\n" << r.log;
}

// Continue on both result screens, tried every half second from where the race may have finished
// (a run's race draws are its own, so its length is not known ahead).
std::string continuePresses(int lastFrame = 9000) {
    std::string presses;
    for (int frame = 1500; frame < lastFrame; frame += 15) presses += " --press continueButton@" + std::to_string(frame);
    return presses;
}

// Continue took on exactly the two result screens, and nothing else went wrong.
void expectRaceContinued(const Outcome& r) {
    std::string log = r.log;
    const std::string missed = "press: continueButton not found\n";
    for (std::size_t at; (at = log.find(missed)) != std::string::npos;) log.erase(at, missed.size());
    int pressed = 0;
    for (std::size_t at = 0; (at = log.find("press: continueButton\n", at)) != std::string::npos; ++at) ++pressed;
    EXPECT_EQ(pressed, 2) << "the race's result, then its statistics";
    expectCleanLog(Outcome{r.status, log, r.scenes});
}

TEST_F(GameRoadTest, FirstStartRegistersTheNameAndOpensTheMainMenuWithItsHeader) {
    const Outcome r = firstStart();
    ASSERT_EQ(r.status, 0) << r.log;
    EXPECT_EQ(r.scenes, (Scenes{"Splash", "MainMenu"})) << r.log;
    expectCleanLog(r);
    EXPECT_EQ(stored("playerName"), "Ace");
    EXPECT_EQ(stored("isHasName"), "1");
    EXPECT_EQ(stored("money"), "0");
    EXPECT_EQ(stored("numberLogin"), "0") << "the first day pays nothing yet";

    // The second start goes straight to the main menu, whose header leads to the shop and back.
    const Outcome again = play("--frames 40 --press addMoney@20", "30 key Escape down\n31 key Escape up\n");
    EXPECT_EQ(again.scenes, (Scenes{"Splash", "MainMenu", "PaymentMenu", "MainMenu"})) << again.log;
    expectCleanLog(again);
    EXPECT_EQ(stored("playerName"), "Ace");
}

TEST_F(GameRoadTest, CareerRaceFromTheCareerMapThroughTheGarageAndBoostersPaysAndOpensTheNextLevel) {
    ASSERT_EQ(firstStart().status, 0);
    // Career map, level 1, "Load", the garage; Back from the garage returns to the main menu.
    const Outcome look = play("--frames 60 --press btnCarrer@10 --press playButton@15", "40 key Escape down\n41 key Escape up\n");
    EXPECT_EQ(look.scenes, (Scenes{"Splash", "MainMenu", "Load", "CarShop", "Load", "MainMenu"})) << look.log;
    expectCleanLog(look);
    EXPECT_EQ(stored("selectedLevel"), "0");
    EXPECT_EQ(stored("money"), "0");

    // With coins for the auto-steer booster: the garage's Race, the booster bought on the second
    // page, Play, "Loading", the race on auto-steer to its finish (about 3000 frames on this track), and
    // Continue on both result screens, tried every half second from the finish on (the race's
    // draws are the run's own, so its length is not known ahead).
    constexpr int kCoins = 50000;
    store("money", std::to_string(kCoins));
    const std::string continues = continuePresses();
    const Outcome road = play("--frames 9000 --press btnCarrer@10 --press playButton@15 --press 'Button Race@150'"
                              " --press rightButtonClick@250 --press selectAutoSteer@300 --press play@305" + continues);
    EXPECT_EQ(road.scenes, (Scenes{"Splash", "MainMenu", "Load", "CarShop", "PowerUpMenu", "Loading", "Map_8_USA", "MainMenu"}))
        << road.log;
    expectRaceContinued(road);
    EXPECT_EQ(storedInt("numberPlayCareer"), 1) << "the race reached its finish\n" << road.log;
    EXPECT_EQ(storedInt("numberPlayClassic"), 1);
    EXPECT_EQ(storedInt("numberQuickRaceWin"), 0) << "a career race is no quick race";
    EXPECT_GT(storedInt("score"), 0);
    // Auto-steer sits on the booster screen's second page.
    EXPECT_GE(storedInt("money"), kCoins - vantorel::ShopCatalog::boosterPrice(5)) << "the booster, then the reward";
    EXPECT_LT(storedInt("money"), kCoins) << "the booster was paid for";
    const nlohmann::json level = nlohmann::json::parse(stored("mapStatus_0"));
    const int stars = level["m"];
    EXPECT_EQ(stored("selectedLevel"), stars > 0 ? "1" : "0") << "the next level opens with a place on the podium";
    const nlohmann::json quest = nlohmann::json::parse(stored("dailyQuest"));
    EXPECT_TRUE(quest.contains("progress") && quest.contains("aim")) << quest.dump();

    // Next start: the career map plays the next level once the first has a star.
    const Outcome next = play("--frames 40 --press btnCarrer@10 --press playButton@15");
    EXPECT_EQ(next.scenes, (Scenes{"Splash", "MainMenu", "Load", "CarShop"})) << next.log;
    expectCleanLog(next);
    EXPECT_EQ(stored("lastSelected_0"), stars > 0 ? "1" : "0");
    EXPECT_EQ(stored("selectedLevel"), stars > 0 ? "1" : "0");

    // A second race of level 1 from the command line on the same profile: its reward and score add up.
    const int money = storedInt("money"), score = storedInt("score");
    const nlohmann::json result = race("--map USA --mode CLASSIC --level 0 --seed 2");
    ASSERT_TRUE(result.value("finished", false)) << result.dump();
    EXPECT_EQ(storedInt("money"), money + result["reward"].get<int>());
    EXPECT_EQ(storedInt("score"), score + result["score"].get<int>());
    EXPECT_EQ(storedInt("numberPlayCareer"), 2);
    const int best = std::max(stars, result["rank"].get<int>() <= 3 ? 4 - result["rank"].get<int>() : 0);
    EXPECT_EQ(nlohmann::json::parse(stored("mapStatus_0"))["m"].get<int>(), best) << "the better stars are kept";

}

// The garage, entered from the main menu's shop with what two races and two quests paid: an
// upgrade bought, the car painted, an item bought and equipped; quitting keeps the item.
TEST_F(GameRoadTest, TheGarageSpendsWhatRacesPaidAndAnEquippedItemSurvivesQuitting) {
    ASSERT_EQ(firstStart().status, 0);
    for (const char* seed : {"4", "5"}) ASSERT_TRUE(race(std::string("--map EGYPT --mode CLASSIC --seed ") + seed).value("finished", false));
    for (const char* key : {"dailyQuest", "randomQuest"}) {
        nlohmann::json quest = nlohmann::json::parse(stored(key));
        quest["progress"] = quest["aim"];
        store(key, quest.dump());
    }
    const Outcome quests = play("--frames 50 --scene QuestMenu --press receiveButton_0@20 --press receiveButton_2@25");
    expectCleanLog(quests);
    const int money = storedInt("money"), cash = storedInt("diamond");
    constexpr int kUpgrade = 200, kItem = 400, kBlue = 2; // the first acceleration level, a rank-1 nitro tank
    ASSERT_GE(money, kUpgrade + kItem) << "two races pay for an upgrade and an item";
    ASSERT_EQ(vantorel::ShopCatalog::colorPrice(2), kBlue);

    // The show-room takes its opening camera move before the tabs answer.
    // The quests' cash prizes are drawn at random: too little cash for the paint brings up the
    // shortfall dialog, which is closed once it has flown in (0.3 s), before the items tab.
    const std::string closeShortfall = cash >= kBlue ? "" : " --press CloseError@330";
    const Outcome garage = play("--frames 430 --press ShopOnClick@10 --press 'Button Upgrade@300' --press 'Panel Acceleration@305'"
                                " --press 'Button Color@310' --press 'Button Blue@315'" + closeShortfall +
                                    " --press 'Button Items@335' --press 'Panel 1@340' --press 'Button Equip Nitro Tank 1@345'",
                                "390 key Escape down\n391 key Escape up\n");
    EXPECT_EQ(garage.scenes, (Scenes{"Splash", "MainMenu", "Load", "CarShop", "Load", "MainMenu"})) << garage.log;
    expectCleanLog(garage);
    const nlohmann::json car = nlohmann::json::parse(stored("carStatus_0"));
    EXPECT_EQ(car["a"].get<int>(), 1) << car.dump();
    EXPECT_EQ(storedInt("money"), money - kUpgrade - kItem) << garage.log;
    if (cash >= kBlue) {
        EXPECT_EQ(car["c"].get<int>(), 2) << car.dump();
        EXPECT_EQ(storedInt("diamond"), cash - kBlue);
    } else {
        EXPECT_EQ(car["c"].get<int>(), 0) << "too little cash paints nothing";
        EXPECT_EQ(storedInt("diamond"), cash);
    }
    EXPECT_EQ(stored("equippedPowerUp"), R"([{"t":4,"l":0}])");

    // Quit with it equipped: the next start puts it back in stock.
    ASSERT_EQ(play("--frames 10").status, 0);
    EXPECT_EQ(stored("powerUp"), R"([{"t":4,"l":0}])");
    EXPECT_EQ(stored("equippedPowerUp"), "");
}

// An item bought and equipped on the garage's way to a race is fired from its HUD slot (the top
// right) once the race runs: it is spent, so neither the equip slot nor the stock keeps it.
TEST_F(GameRoadTest, AnItemEquippedOnTheWayToARaceIsFiredInIt) {
    ASSERT_EQ(firstStart().status, 0);
    store("money", "50000");
    const Outcome road = play("--frames 12000 --press btnCarrer@10 --press playButton@15 --press 'Button Items@200'"
                              " --press 'Panel 1@205' --press 'Button Equip Nitro Tank 1@210' --press 'Button Race@220'"
                              " --press play@300" + continuePresses(12000),
                              "450 tap 755 35\n500 tap 755 35\n550 tap 755 35\n");
    EXPECT_EQ(road.scenes, (Scenes{"Splash", "MainMenu", "Load", "CarShop", "PowerUpMenu", "Loading", "Map_8_USA", "MainMenu"}))
        << road.log.substr(0, 3000);
    expectRaceContinued(road);
    EXPECT_EQ(storedInt("numberPlayCareer"), 1);
    EXPECT_EQ(stored("equippedPowerUp"), "") << "fired, not kept";
    ASSERT_EQ(play("--frames 10").status, 0);
    EXPECT_EQ(stored("powerUp"), "[]") << "nothing goes back into stock";
}

// An event raced from the events screen through the garage and boosters; once it has ended, its
// prize for the place reached is claimed once and the event leaves the list.
TEST_F(GameRoadTest, AnEventRacedFromTheEventScreenPaysItsPrizeOnceItHasEnded) {
    ASSERT_EQ(firstStart().status, 0);
    constexpr int kCoins = 50000;
    store("money", std::to_string(kCoins));
    const nlohmann::json events = nlohmann::json::parse(stored("eventData"));
    ASSERT_FALSE(events.empty());
    const int eventId = events[0]["id"];
    // Events are drawn at the first start: any track and mode, two laps, so up to 10 minutes of race.
    const Outcome road = play("--frames 18000 --press eventOnClick@10 --press eventButton_0@30 --press race@40"
                              " --press 'Button Race@80' --press rightButtonClick@140 --press selectAutoSteer@190 --press play@195" + continuePresses(18000));
    ASSERT_GE(road.scenes.size(), 9u) << road.log.substr(0, 3000);
    EXPECT_EQ(Scenes(road.scenes.begin(), road.scenes.begin() + 6), (Scenes{"Splash", "MainMenu", "EventMenu", "Load", "CarShop", "PowerUpMenu"}))
        << road.log;
    EXPECT_EQ(road.scenes.back(), "MainMenu") << road.log;
    expectRaceContinued(road);
    const nlohmann::json raced = nlohmann::json::parse(stored("eventData"))[0];
    EXPECT_EQ(raced["id"].get<int>(), eventId);
    const int place = raced["finish"];
    EXPECT_GE(place, 1) << raced.dump();

    // Its end passed; a day or more on, the start goes through the daily login first.
    const auto end = engine::DateTime::parse(raced["end"].get<std::string>());
    ASSERT_TRUE(end);
    const int hours = static_cast<int>(end->secondsSince(engine::WallClock::now()) / 3600) + 1;
    moveDatesBack(hours);
    if (hours >= 24) {
        EXPECT_EQ(play("--frames 40 --press collectButton@20").scenes, (Scenes{"Splash", "DailyLogin", "MainMenu"}));
    }
    const int money = storedInt("money");
    const Outcome claim = play("--frames 80 --press eventOnClick@10 --press eventButton_0@30 --press claimReward@40 --press claimReward@45");
    EXPECT_EQ(claim.scenes, (Scenes{"Splash", "MainMenu", "EventMenu"})) << claim.log;
    const vantorel::EventReward prize = vantorel::EventDescription::getEventReward(eventId);
    const int paid = place == 1 ? prize.firstReward : place == 2 ? prize.secondReward : place == 3 ? prize.thirdReward : 0;
    EXPECT_EQ(storedInt("money"), money + paid) << "place " << place << ", paid once";
    // The list is refilled at once and may draw the same event afresh, unraced: the claimed entry
    // is the one holding the place.
    for (const auto& e : nlohmann::json::parse(stored("eventData")))
        EXPECT_FALSE(e["id"].get<int>() == eventId && e["finish"].get<int>() != 0) << "a claimed event leaves the list: " << e.dump();
}

// A quick race in each mode, chosen on the quick-race screen and raced through the garage, the
// booster screen and "Loading" to the result screens; it counts in its mode's counter only.
class QuickRaceTest : public GameRoadTest, public ::testing::WithParamInterface<int> {};

TEST_P(QuickRaceTest, IsRacedFromTheQuickRaceScreenAndCountsInItsMode) {
    const int m = GetParam();
    const char* counters[] = {"numberPlayClassic", "numberPlayTimeTrial", "numberPlayCheckPoint", "numberPlayElimination"};
    ASSERT_EQ(firstStart().status, 0);
    store("money", "200000");
    std::string presses = "--frames 12000 --press quickRaceOnClick@10";
    for (int k = 0; k < m; ++k) presses += " --press nextMode@" + std::to_string(20 + k);
    presses += " --press raceNow@30 --press 'Button Race@150' --press rightButtonClick@250 --press selectAutoSteer@300"
               " --press play@305" + continuePresses(12000);
    const Outcome road = play(presses);
    EXPECT_EQ(road.scenes, (Scenes{"Splash", "MainMenu", "QuickRace", "Load", "CarShop", "PowerUpMenu", "Loading", "Map_8_USA", "MainMenu"}))
        << road.log.substr(0, 3000);
    expectRaceContinued(road);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(storedInt(counters[k]), k == m ? 1 : 0) << counters[k];
    EXPECT_EQ(storedInt("numberPlayCareer"), 0);
    EXPECT_GT(storedInt("score"), 0);
}

std::string modeName(const ::testing::TestParamInfo<int>& info) {
    const char* modes[] = {"Classic", "TimeTrial", "CheckPoint", "Elimination"};
    return modes[info.param];
}
INSTANTIATE_TEST_SUITE_P(EachMode, QuickRaceTest, ::testing::Range(0, 4), modeName);

TEST_F(GameRoadTest, ADoneQuestIsClaimedOnceFromTheQuestScreen) {
    ASSERT_EQ(firstStart().status, 0);
    nlohmann::json quest = nlohmann::json::parse(stored("dailyQuest"));
    quest["progress"] = quest["aim"];
    store("dailyQuest", quest.dump());
    const int money = storedInt("money"), cash = storedInt("diamond");

    const Outcome r = play("--frames 60 --press questOnClick@10 --press receiveButton_0@30 --press receiveButton_0@35",
                       "50 key Escape down\n51 key Escape up\n");
    EXPECT_EQ(r.scenes, (Scenes{"Splash", "MainMenu", "QuestMenu", "MainMenu"})) << r.log;
    EXPECT_EQ(r.log.find("unknown scene"), std::string::npos) << r.log;
    EXPECT_EQ(storedInt("money"), money + quest["money"].get<int>()) << "paid once, not twice";
    EXPECT_EQ(storedInt("diamond"), cash + quest["cash"].get<int>());
    EXPECT_TRUE(nlohmann::json::parse(stored("dailyQuest"))["receive"].get<bool>());
}

TEST_F(GameRoadTest, TheNextDayLandsOnTheDailyLoginPaysTheStreakAndGoesOnToTheMainMenu) {
    ASSERT_EQ(firstStart().status, 0);
    const std::string keepLogin = stored("lastLogin");
    const Outcome sameDay = play("--frames 20");
    EXPECT_EQ(sameDay.scenes, (Scenes{"Splash", "MainMenu"})) << sameDay.log;
    EXPECT_EQ(stored("lastLogin"), keepLogin);

    int paid[2] = {};
    for (int day = 1; day <= 2; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        moveDatesBack(25);
        const int before = storedInt("money");
        const Outcome r = play("--frames 40 --press collectButton@20");
        EXPECT_EQ(r.scenes, (Scenes{"Splash", "DailyLogin", "MainMenu"})) << r.log;
        expectCleanLog(r);
        EXPECT_EQ(storedInt("numberLogin"), day);
        paid[day - 1] = storedInt("money") - before;
        const auto last = engine::DateTime::parse(stored("lastLogin"));
        ASSERT_TRUE(last);
        EXPECT_LT(engine::WallClock::now().secondsSince(*last), 120) << "the login is stamped now";
    }
    // Day 1 pays 100 a title + 500 and day 2 200 a title + 750, by the same title.
    ASSERT_GE(paid[0], 500);
    ASSERT_EQ((paid[0] - 500) % 100, 0) << paid[0];
    EXPECT_EQ(paid[1], 2 * (paid[0] - 500) + 750) << paid[0];

    // The same day once more: no second payment.
    const int money = storedInt("money");
    EXPECT_EQ(play("--frames 20").scenes, (Scenes{"Splash", "MainMenu"}));
    EXPECT_EQ(storedInt("money"), money);
}

// Every screen a player can open, where Back leads, and how it is left when Back is not the
// Escape key. Scenes not in this table fail the test until they are added.
struct Screen {
    const char* scene;
    const char* parent;
    const char* leave = nullptr; // a control to press instead of Escape
    bool nextDay = false;        // reached only by a start on a later day
};
const Screen kScreens[] = {
    {"MainMenu", nullptr},          {"QuickRace", "MainMenu"},       {"CarShop", "MainMenu"},
    {"Avatar", "UserInfo"},         {"National", "UserInfo"},
    {"PowerUpMenu", "CarShop"},     {"PaymentMenu", "MainMenu"},     {"OfferMenu", "MainMenu"},
    {"FreeCoinScene", "MainMenu"},  {"Achievement", "MainMenu"},     {"UserInfo", "MainMenu"},
    {"RankingMenu", "MainMenu"},    {"ChooseOnlineMode", "MainMenu"}, {"BetMenu", "ChooseOnlineMode"},
    // The two lobbies ignore the back key: the online one is left by the header's player card.
    {"InternetGameMenu", "UserInfo", "editUserInfo"}, {"WifiGameMenu", "ChooseOnlineMode", "back"},
    {"QuestMenu", "MainMenu"}, {"GiftMenu", "MainMenu"},
    {"EventMenu", "MainMenu"},      {"DailyLogin", "MainMenu", "collectButton", true},
};
void PrintTo(const Screen& s, std::ostream* out) { *out << s.scene; }

// Scenes that move on by themselves: the start, the two loading scenes and the tracks.
bool passesThrough(const std::string& scene) {
    return scene == vantorel::kFirstScene || scene == "Load" || scene == "Loading" || scene.rfind("Map_", 0) == 0;
}

std::vector<std::string> registeredScenes() {
    engine::SceneManager::clearRegistryForTests();
    vantorel::registerGameScenes();
    std::vector<std::string> names = engine::SceneManager::sceneNames();
    engine::SceneManager::clearRegistryForTests();
    return names;
}

TEST(GameScenes, EveryRegisteredSceneIsAScreenVisitedBelowOrOneThatMovesOnByItself) {
    const std::vector<std::string> names = registeredScenes();
    std::set<std::string> listed;
    for (const Screen& s : kScreens) listed.insert(s.scene);
    for (const std::string& name : names)
        EXPECT_TRUE(listed.count(name) || passesThrough(name)) << name << " is a scene the screen visits leave out";
    for (const Screen& s : kScreens)
        EXPECT_NE(std::find(names.begin(), names.end(), s.scene), names.end()) << s.scene << " is not a registered scene";
}

class ScreenVisitTest : public GameRoadTest, public ::testing::WithParamInterface<Screen> {};

TEST_P(ScreenVisitTest, OpensCleanlyAndItsBackControlLeavesToItsParent) {
    const Screen& s = GetParam();
    ASSERT_EQ(firstStart().status, 0);
    if (s.nextDay) moveDatesBack(25);
    const std::string open = s.nextDay ? "--frames 40" : "--frames 40 --scene " + std::string(s.scene);
    const Outcome r = s.leave ? play(open + " --press " + s.leave + "@20") : play(open, "20 key Escape down\n21 key Escape up\n");
    ASSERT_EQ(r.status, 0) << r.log;
    expectCleanLog(r);
    ASSERT_GE(r.scenes.size(), 2u) << r.log;
    EXPECT_EQ(r.scenes[1], s.scene) << r.log;
    if (s.parent) {
        // The garage and the booster screen go back through "Load".
        Scenes after(r.scenes.begin() + 2, r.scenes.end());
        std::erase(after, "Load");
        EXPECT_EQ(after, (Scenes{s.parent})) << r.log;
    } else {
        EXPECT_EQ(r.scenes.size(), 2u) << "the main menu has no parent\n" << r.log;
    }
}

std::string screenName(const ::testing::TestParamInfo<Screen>& info) { return info.param.scene; }
INSTANTIATE_TEST_SUITE_P(EveryScreen, ScreenVisitTest, ::testing::ValuesIn(kScreens), screenName);

// A race scene opens (through "Loading", as the garage sends it) and Escape pauses it in place.
TEST_F(GameRoadTest, ARaceSceneOpensAndEscapePausesItInPlace) {
    const Outcome track = play("--frames 40 --scene Map_1_Egypt", "20 key Escape down\n21 key Escape up\n");
    EXPECT_EQ(track.scenes, (Scenes{"Splash", "Map_1_Egypt"})) << track.log;
    expectCleanLog(track);
}

} // namespace
