// One game per profile: a second game on a held data folder leaves it alone, games started
// together never move each other's store aside, and a killed game leaves no lock behind.
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/data_folder_lock.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/store_integrity.hpp"
#include "tests/support/temp_folder.hpp"

namespace fs = std::filesystem;
using engine::testing::ChildProcess;
using engine::testing::integrityOf;
using engine::testing::TempFolder;

namespace {

// The program with its arguments (a sub-command first) and the data folder.
std::vector<std::string> game(const fs::path& dataDir, std::vector<std::string> args) {
    args.insert(args.begin(), VANTOREL_BINARY);
    args.insert(args.end(), {"--data-dir", dataDir.string()});
    return args;
}

// Every file of the folder whose name starts with the store's and is not the store or its journal.
std::vector<std::string> copiesAside(const fs::path& dataDir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dataDir)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prefs.sqlite.", 0) == 0) found.push_back(name);
    }
    return found;
}

} // namespace

TEST(ProfileLock, AGameOnAHeldFolderTouchesNothingAndNamesTheHolder) {
    TempFolder folder;
    const fs::path dir = folder / "data";
    const engine::DataFolderLock held(dir);
    ASSERT_EQ(held.state(), engine::DataFolderLock::State::Held);
    const std::vector<std::vector<std::string>> commands = {
        {"--headless", "--frames", "5"},
        {"race", "--map", "EGYPT", "--mode", "CLASSIC", "--json"},
        {"shot", "--scene", "MainMenu", "--frames", "2", "--out", (folder / "menu.png").string()},
    };
    for (const auto& command : commands) {
        ChildProcess run(game(dir, command));
        EXPECT_EQ(run.wait(), 3) << command[0];
        const std::string err = run.err();
        EXPECT_EQ(err, "vantorel: the profile in " + dir.string() + " is in use by process " + std::to_string(getpid()) +
                           "; quit that game first\n")
            << command[0];
        EXPECT_EQ(run.out(), "") << command[0];
    }
    EXPECT_FALSE(fs::exists(dir / "prefs.sqlite"));
    EXPECT_FALSE(fs::exists(folder / "menu.png"));
}

TEST(ProfileLock, FirstRunsStartedTogetherNeverMoveEachOthersStoreAside) {
    for (int pair = 0; pair < 3; ++pair) {
        TempFolder folder;
        const fs::path dir = folder / "data";
        ChildProcess first(game(dir, {"--headless", "--frames", "10"}));
        ChildProcess second(game(dir, {"--headless", "--frames", "10"}));
        const int a = first.wait(), b = second.wait();
        // Whichever comes second waits for nobody: it finds the folder held, or finds it free.
        EXPECT_TRUE((a == 0 || a == 3) && (b == 0 || b == 3) && (a == 0 || b == 0))
            << a << " " << b << "\n" << first.err() << second.err();
        EXPECT_EQ(integrityOf(dir / "prefs.sqlite"), "ok");
        EXPECT_EQ(copiesAside(dir), std::vector<std::string>{});
        engine::SqlitePreferenceStore store(dir / "prefs.sqlite");
        EXPECT_EQ(store.getInt("isFirstTime", 1), 0);
    }
}

TEST(ProfileLock, AKilledGameLeavesNoLockAndItsProfileBehind) {
    TempFolder folder;
    const fs::path dir = folder / "data";
    ASSERT_EQ(ChildProcess(game(dir, {"--headless", "--frames", "5"})).wait(), 0);
    engine::SqlitePreferenceStore before(dir / "prefs.sqlite");
    const std::string money = before.getString("money");
    ASSERT_FALSE(money.empty());

    ChildProcess holder(game(dir, {"--headless"}));
    // Killed while it holds the folder: once it has written its id into the lock file.
    const std::string pid = std::to_string(holder.pid());
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (engine::testing::readFile(dir / engine::DataFolderLock::kFileName) != pid &&
           std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    holder.signal(SIGKILL);
    ASSERT_EQ(holder.wait(), 128 + SIGKILL);

    ChildProcess next(game(dir, {"--headless", "--frames", "5"}));
    EXPECT_EQ(next.wait(), 0) << next.err();
    EXPECT_EQ(integrityOf(dir / "prefs.sqlite"), "ok");
    EXPECT_EQ(copiesAside(dir), std::vector<std::string>{});
    EXPECT_EQ(engine::SqlitePreferenceStore(dir / "prefs.sqlite").getString("money"), money);
}
