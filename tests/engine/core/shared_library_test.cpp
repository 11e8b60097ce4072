/*
 * Opens the system C library at run time, calls through a table of its functions, and checks two
 * ways to end up without a table. get() does the opening and has the callback fill the table
 * through find, while opened() only reports what get() has reached so far. LogCapture is set up
 * before the first get(), so its messages can be counted.
 */
#include "engine/core/shared_library.hpp"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/log.hpp"

// Declared for its type only: no library defines it.
extern "C" int vantorel_entry_point_nobody_has(int);

namespace engine {
namespace {

// One list serves twice, for the fields of the table and for the lookups that fill them, so a name
// added here reaches both.
#define LIBC_ENTRY_POINTS(X) X(strlen) X(atoi)

struct LibcEntryPoints {
    LIBC_ENTRY_POINTS(VANTOREL_ENTRY_POINT)
};

struct LibcAndMoreEntryPoints {
    VANTOREL_ENTRY_POINT(strlen)
    VANTOREL_ENTRY_POINT(vantorel_entry_point_nobody_has)
};

TEST(SharedLibrary, OpensOnTheFirstAskAndResolvesEveryEntryPoint) {
    SharedLibrary<LibcEntryPoints> libc("libc.so.6", [](auto& t, const auto& find) {
        return LIBC_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true;
    });
    EXPECT_EQ(libc.opened(), nullptr);
    LogCapture log;
    const LibcEntryPoints* table = libc.get();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(libc.opened(), table);
    EXPECT_EQ(table->strlen("Vantorel"), 8u);
    EXPECT_EQ(table->atoi("124"), 124);
    EXPECT_TRUE(log.lines().empty());
}

TEST(SharedLibrary, AMissingLibraryOrEntryPointLeavesNoTableAndIsLoggedOnce) {
    SharedLibrary<LibcEntryPoints> absent("libvantorel-absent.so.9", [](auto& t, const auto& find) {
        return LIBC_ENTRY_POINTS(VANTOREL_FIND_ENTRY_POINT) true;
    });
    SharedLibrary<LibcAndMoreEntryPoints> partial("libc.so.6", [](auto& t, const auto& find) {
        // strlen is found first, yet one missing name is enough to refuse the whole table.
        return find(t.strlen, "strlen") && find(t.vantorel_entry_point_nobody_has, "vantorel_entry_point_nobody_has");
    });
    LogCapture log;
    EXPECT_EQ(absent.get(), nullptr);
    EXPECT_EQ(absent.get(), nullptr);
    EXPECT_EQ(absent.opened(), nullptr);
    EXPECT_EQ(partial.get(), nullptr);
    // Asking again gives null again but no new message: four calls, two lines.
    EXPECT_EQ(partial.get(), nullptr);
    EXPECT_EQ(partial.opened(), nullptr);
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("libvantorel-absent.so.9 cannot be opened"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("libc.so.6 has no entry point vantorel_entry_point_nobody_has"), std::string::npos)
        << log.lines()[1];
}

} // namespace
} // namespace engine
