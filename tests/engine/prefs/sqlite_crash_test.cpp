/*
 * Kills a process in the middle of its database writes, twelve times over the same file, and
 * checks that what is left is one complete batch. The forked child stamps the keys of a batch with
 * one counter and flushes; a byte on a pipe tells the parent that a flush of this round has
 * succeeded. The parent then waits a random moment, kills and reaps the child, reopens the store
 * and compares its keys with the counter found there. The file carries over between rounds, so the
 * counter must keep growing.
 */
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"
#include "engine/prefs/sqlite_preference_store.hpp"
#include "tests/support/temp_folder.hpp"

namespace engine {
namespace {

constexpr int kBatchKeys = 16;

std::string batchKey(int i) { return "key" + std::to_string(i); }

// Large enough that one batch spans several database pages.
std::string record(int counter) { return R"({"counter":)" + std::to_string(counter) + R"(,"pad":")" + std::string(6000, 'x') + "\"}"; }

// The child: flush batches stamped with an ever-growing counter until it is killed.
[[noreturn]] void writeUntilKilled(const std::filesystem::path& path, int readyFd) {
    alarm(20); // never outlive a parent that died
    SqlitePreferenceStore store(path);
    // Continues from the stored value: a fresh file starts at 0, one left at 41 goes on with 42.
    int counter = store.getInt("counter", -1) + 1;
    bool told = false;
    for (;; ++counter) {
        const std::string stamp = std::to_string(counter);
        for (int i = 0; i < kBatchKeys; ++i) store.setString(batchKey(i), stamp);
        store.setString("record", record(counter));
        // This key comes and goes with the counter's parity, so a batch can hold a delete as well
        // as sets.
        if (counter % 2) store.setString("odd", stamp);
        else store.deleteKey("odd");
        store.setInt("counter", counter);
        if (!store.flush()) _exit(3);
        if (!told) {
            char byte = 1;
            if (write(readyFd, &byte, 1) != 1) _exit(4);
            told = true;
        }
    }
}

TEST(SqlitePreferenceStoreCrash, EveryFlushSurvivesAKillWholeOrNotAtAll) {
    testing::TempFolder dir;
    const auto path = dir / "prefs.db";
    constexpr int kRounds = 12;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayMicros(0, 25000);

    int lastCounter = -1;
    for (int round = 0; round < kRounds; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            writeUntilKilled(path, ready[1]);
        }
        // With the parent's copy of the write end closed, a child that exits early ends the pipe,
        // and read returns 0 without the full five-second wait.
        close(ready[1]);
        pollfd wait{ready[0], POLLIN, 0};
        const bool started = poll(&wait, 1, 5000) == 1;
        char byte = 0;
        const bool flushed = started && read(ready[0], &byte, 1) == 1;
        close(ready[0]);
        if (flushed) usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped its file locks are gone too, so the store below can open the
        // file.
        waitpid(child, &status, 0);
        ASSERT_TRUE(flushed) << "round " << round << ": the writer never flushed (exit status " << status << ")";
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "round " << round;

        LogCapture log;
        SqlitePreferenceStore store(path);
        ASSERT_TRUE(store.isOpen());
        ASSERT_TRUE(log.lines().empty()) << "round " << round << ": " << log.lines().front();
        const int counter = store.getInt("counter", -1);
        // The writer flushed at least once this round, on top of what the last round left.
        EXPECT_GT(counter, lastCounter) << "round " << round;
        const std::string stamp = std::to_string(counter);
        for (int i = 0; i < kBatchKeys; ++i) ASSERT_EQ(store.getString(batchKey(i)), stamp) << "round " << round;
        ASSERT_TRUE(store.getString("record") == record(counter)) << "round " << round;
        ASSERT_EQ(store.hasKey("odd"), counter % 2 == 1) << "round " << round;
        lastCounter = counter;
    }
}

} // namespace
} // namespace engine
