/*
 * Checks the shape of the opponent names and that random drawing can reach each distinct one. The
 * first test walks the list itself, the second draws from it repeatedly and collects the results
 * in a set.
 */
#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "data/enemy_name_list.hpp"
#include "engine/core/random.hpp"

namespace vantorel {
namespace {

bool isCapitalisedWord(std::string_view word) {
    // The cast is required: the cctype functions are undefined for negative char values other than
    // EOF.
    if (word.empty() || !std::isupper(static_cast<unsigned char>(word[0]))) {
        return false;
    }
    for (char ch : word.substr(1)) {
        if (!std::islower(static_cast<unsigned char>(ch))) {
            return false;
        }
    }
    return true;
}

TEST(EnemyNameList, NamesAreAFirstAndALastNameWithOneRepeat) {
    std::set<std::string_view> distinct;
    for (std::string_view name : EnemyNameList::getNameList()) {
        EXPECT_GE(name.size(), 8u) << name;
        EXPECT_LE(name.size(), 20u) << name;
        const std::size_t blank = name.find(' ');
        ASSERT_NE(blank, std::string_view::npos) << name;
        EXPECT_TRUE(isCapitalisedWord(name.substr(0, blank))) << name;
        // This takes everything after the first blank, so a third word would fail on its blank.
        EXPECT_TRUE(isCapitalisedWord(name.substr(blank + 1))) << name;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 99u);
}

TEST(EnemyNameList, DrawsCoverTheWholeList) {
    // A fixed seed makes the draws repeat from run to run.
    engine::Random::seed(7);
    const auto& list = EnemyNameList::getNameList();
    std::set<std::string> drawn;
    for (int i = 0; i < 3000; ++i) {
        const std::string name = EnemyNameList::getEnemyName();
        ASSERT_FALSE(name.empty());
        ASSERT_NE(std::find(list.begin(), list.end(), name), list.end()) << name;
        drawn.insert(name);
    }
    // 3000 uniform draws miss one of 100 entries with a chance far below one in a million.
    EXPECT_EQ(drawn.size(), 99u);
}

} // namespace
} // namespace vantorel
