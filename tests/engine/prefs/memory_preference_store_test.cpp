/*
 * These tests set the two ways of reading an in-memory preference store side by side: getString
 * and getInt give the values as the running game has them, while flushedString and flushedInt give
 * what the last successful flush put down. Sets and deletes change the first view at once and the
 * second only on a flush. The last test leaves the store itself and checks the process-wide access
 * point that hands a store out.
 */
#include "engine/prefs/memory_preference_store.hpp"

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

namespace engine {
namespace {

TEST(MemoryPreferenceStore, TextAndNativeIntegersAreKeptApartPerKey) {
    MemoryPreferenceStore store;
    store.setString("k", "5");
    store.setInt("k", 7);
    EXPECT_EQ(store.getString("k"), "5");
    EXPECT_EQ(store.getInt("k", 0), 7);

    store.setString("textOnly", "12");
    store.setInt("intOnly", 3);
    // The text "12" is not parsed as a number: the integer slot is empty, so the default 42 comes
    // back.
    EXPECT_EQ(store.getInt("textOnly", 42), 42);
    EXPECT_EQ(store.getString("intOnly"), "");
    EXPECT_TRUE(store.hasKey("textOnly"));
    EXPECT_TRUE(store.hasKey("intOnly"));
    EXPECT_FALSE(store.hasKey("absent"));
    EXPECT_EQ(store.getString("absent"), "");

    // One delete clears both the text and the integer of the key.
    store.deleteKey("k");
    EXPECT_FALSE(store.hasKey("k"));
    EXPECT_EQ(store.getInt("k", -1), -1);
    EXPECT_EQ(store.getString("k"), "");
}

TEST(MemoryPreferenceStore, ShowsFlushedAndPendingStateApart) {
    MemoryPreferenceStore store;
    store.setString("coins", "10");
    store.setInt("isFirstTime", 0);
    // The empty optional tells "never flushed" apart from a flushed empty text.
    EXPECT_EQ(store.flushedString("coins"), std::nullopt);
    EXPECT_EQ(store.pendingCount(), 2u);

    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.flushedString("coins"), "10");
    EXPECT_EQ(store.flushedInt("isFirstTime"), 0);
    EXPECT_EQ(store.pendingCount(), 0u);
    EXPECT_EQ(store.flushCount(), 1);

    store.setString("coins", "20");
    store.deleteKey("isFirstTime");
    EXPECT_EQ(store.getString("coins"), "20");
    EXPECT_EQ(store.flushedString("coins"), "10");
    EXPECT_EQ(store.flushedInt("isFirstTime"), 0);
}

TEST(MemoryPreferenceStore, WritingTheHeldValueLeavesNothingPending) {
    MemoryPreferenceStore store;
    store.setString("music", "75.5");
    store.setInt("marker", 0);
    ASSERT_TRUE(store.flush());

    store.setString("music", "75.5");
    store.setInt("marker", 0);
    EXPECT_EQ(store.pendingCount(), 0u);

    // A real change, and a key deleted then written back, are still written.
    store.setString("music", "80");
    store.deleteKey("marker");
    store.setInt("marker", 0);
    // The delete counts for both kinds of "marker", and the set after it shares the integer's
    // entry, so the sum is 1 + 2 and not 4.
    EXPECT_EQ(store.pendingCount(), 3u); // music, and the marker's text and integer
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(store.flushedString("music"), "80");
    EXPECT_EQ(store.flushedInt("marker"), 0);
}

TEST(MemoryPreferenceStore, DropUnflushedActsOutACrash) {
    MemoryPreferenceStore store;
    store.setString("kept", "1");
    store.setInt("marker", 1);
    store.flush();

    store.setString("kept", "2");
    store.setString("lost", "x");
    store.deleteKey("marker");
    // Going back to the flushed state undoes all three kinds of change: the overwrite, the new key
    // and the delete.
    store.dropUnflushed();

    EXPECT_EQ(store.getString("kept"), "1");
    EXPECT_FALSE(store.hasKey("lost"));
    EXPECT_EQ(store.getInt("marker", 5), 1);
    EXPECT_EQ(store.pendingCount(), 0u);
}

TEST(MemoryPreferenceStore, FailedFlushLogsAndKeepsThePendingWrites) {
    MemoryPreferenceStore store;
    store.setString("a", "1");
    store.setFlushFails(true);
    {
        LogCapture log;
        EXPECT_FALSE(store.flush());
        EXPECT_TRUE(log.contains("flush failed"));
    }
    EXPECT_EQ(store.flushedString("a"), std::nullopt);
    EXPECT_EQ(store.getString("a"), "1");
    EXPECT_EQ(store.flushCount(), 0);

    store.setFlushFails(false);
    EXPECT_TRUE(store.flush());
    EXPECT_EQ(store.flushedString("a"), "1");
}

TEST(Preferences, FallsBackToAnInMemoryStoreAndUsesTheInstalledOne) {
    Preferences::install(nullptr);
    PreferenceStore& fallback = Preferences::store();
    fallback.setString("probe", "fallback");
    EXPECT_EQ(Preferences::store().getString("probe"), "fallback");

    MemoryPreferenceStore mine;
    Preferences::install(&mine);
    EXPECT_EQ(&Preferences::store(), &mine);
    EXPECT_EQ(Preferences::store().getString("probe"), "");

    // The installed store is used by address, so it must be taken out before `mine` goes out of
    // scope. The fallback is the same object as before and outlives this test, hence the clean-up
    // of "probe".
    Preferences::install(nullptr);
    EXPECT_EQ(&Preferences::store(), &fallback);
    fallback.deleteKey("probe");
}

} // namespace
} // namespace engine
