/*
 * Checks that a purchase and its charge reach the SQLite file together or not at all. For each
 * entry of a table of purchases, the test forks a child that buys one thing and reports over a
 * pipe, then kills it with SIGKILL and reopens the file in the parent. Each purchase runs twice,
 * with and without an explicit flush after it, and the table's two probes must agree both times.
 */
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/game_data.hpp"
#include "data/nation_detection.hpp"
#include "data/profile_manager.hpp"
#include "data/user_profile.hpp"
#include "engine/platform/wall_clock.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "shop/shop_purchase.hpp"
#include "tests/support/temp_folder.hpp"

namespace vantorel {
namespace {

// The probes read raw strings from the reopened store instead of going through UserProfile, so
// they see what the file holds.
struct Goods {
    const char* name;
    std::function<bool(UserProfile&)> buy;        // true when bought
    std::function<bool(engine::PreferenceStore&)> goodsStored;
    std::function<bool(engine::PreferenceStore&)> chargeStored;
};

// The expected balances follow from the child's 400000 coins and 100 cash: the car costs 15 cash
// (85 left), the item 400 coins (399600 left). The booster's "32" is 1 << 5, the bit of booster 5
// with no other bit set.
std::vector<Goods> goods() {
    // A substring match, so other fields of the stored value may change freely. The table captures
    // it by value because its functions outlive this local.
    auto has = [](engine::PreferenceStore& s, const char* key, const char* part) { return s.getString(key).find(part) != std::string::npos; };
    return {
        {"car", [](UserProfile& p) { return ShopPurchase::buyCar(p, 2).bought(); },
         [has](engine::PreferenceStore& s) { return has(s, "carStatus_1", "\"b\":1") && s.getString("selectedCar") == "1"; },
         [](engine::PreferenceStore& s) { return s.getString("diamond") == "85"; }},
        {"paint", [](UserProfile& p) { return ShopPurchase::chooseColor(p, 0, 6).bought(); },
         [has](engine::PreferenceStore& s) { return has(s, "carStatus_0", "\"c\":6"); },
         [](engine::PreferenceStore& s) { return s.getString("diamond") == "97"; }},
        {"upgrade", [](UserProfile& p) { return ShopPurchase::buyUpgrade(p, 0, ShopPurchase::NITRO).bought(); },
         [has](engine::PreferenceStore& s) { return has(s, "carStatus_0", "\"n\":1"); },
         [](engine::PreferenceStore& s) {
             return s.getString("money") == std::to_string(400000 - ShopPurchase::upgradePrice(0, ShopPurchase::NITRO, 1));
         }},
        {"item", [](UserProfile& p) { return ShopPurchase::buyItem(p, 0, 0).bought(); },
         [](engine::PreferenceStore& s) { return s.getString("powerUp") == "[{\"t\":4,\"l\":0}]"; },
         [](engine::PreferenceStore& s) { return s.getString("money") == "399600"; }},
        {"slot", [](UserProfile& p) { return ShopPurchase::unlockSlot(p, 3).bought(); },
         [](engine::PreferenceStore& s) { return s.getString("thirdSlot") == "true" || s.getString("thirdSlot") == "1"; },
         [](engine::PreferenceStore& s) { return s.getString("diamond") == "50"; }},
        {"booster", [](UserProfile& p) { return ShopPurchase::buyBooster(p, 5).bought(); },
         [](engine::PreferenceStore& s) { return s.getString("boughtPowerUp") == "32"; },
         [](engine::PreferenceStore& s) { return s.getString("money") == "370000"; }},
        {"vip", [](UserProfile& p) { return ShopPurchase::buyVip(p, 3).bought(); },
         [](engine::PreferenceStore& s) { return s.getString("vip") == "3"; },
         [](engine::PreferenceStore& s) { return s.getString("money") == "100000"; }},
    };
}

// The child: a player with 400000 coins and 100 cash, flushed; then one purchase, the flush
// that makes it durable when flushAfter is set (the garage's leave step, or the handler's own),
// a word to the parent, and a wait to be killed.
[[noreturn]] void buyAndWait(const std::filesystem::path& path, const Goods& g, bool flushAfter, int readyFd) {
    // SIGALRM ends the child if the parent dies before killing it. 20 s is longer than the
    // parent's 10 s wait.
    alarm(20);
    engine::SqlitePreferenceStore store(path);
    engine::Preferences::install(&store);
    NationDetection::injectSystemLocale(std::string("en_US.UTF-8"));
    ProfileManager::resetForTests();
    ProfileManager::init();
    UserProfile& p = *ProfileManager::userProfile;
    p.Money(400000);
    p.Diamond(100);
    // _exit skips the exit handlers and buffers inherited through fork. The codes tell the
    // failures apart: 3 flush, 4 pipe, 5 purchase refused.
    if (!store.flush()) _exit(3);
    // Purchases that flush on their own have no unflushed state to lose.
    if (!g.buy(p)) _exit(5);
    if (flushAfter && !store.flush()) _exit(3);
    // Sent after the flush, so the kill cannot land before it.
    char byte = 1;
    if (write(readyFd, &byte, 1) != 1) _exit(4);
    // The function does not return, so the store's destructor cannot write anything late.
    for (;;) pause();
}

TEST(PurchaseCrash, AKillRightAfterTheFlushPointKeepsGoodsAndChargeTogether) {
    for (const Goods& g : goods()) {
        for (bool flushAfter : {true, false}) {
            SCOPED_TRACE(std::string(g.name) + (flushAfter ? " flushed" : " before the flush"));
            engine::testing::TempFolder dir;
            const auto path = dir / "prefs.db";
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            // No store is open in the parent here: an SQLite connection must not be carried across
            // a fork.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                close(ready[0]);
                buyAndWait(path, g, flushAfter, ready[1]);
            }
            // With the parent's write end closed, a child that exits early gives end of file, and
            // the read fails at once instead of after 10 s.
            close(ready[1]);
            pollfd wait{ready[0], POLLIN, 0};
            char byte = 0;
            const bool told = poll(&wait, 1, 10000) == 1 && read(ready[0], &byte, 1) == 1;
            close(ready[0]);
            // Kill and reap before any assertion, so a failed one leaves no child behind.
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            ASSERT_TRUE(told) << "exit status " << status;
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

            engine::SqlitePreferenceStore store(path);
            ASSERT_TRUE(store.isOpen());
            const bool goodsThere = g.goodsStored(store), chargeThere = g.chargeStored(store);
            EXPECT_EQ(goodsThere, chargeThere) << "goods " << goodsThere << ", charge " << chargeThere;
            // Without this, a purchase that lost both goods and charge would pass as consistent.
            if (flushAfter) {
                EXPECT_TRUE(goodsThere);
            }
        }
    }
}

} // namespace
} // namespace vantorel
