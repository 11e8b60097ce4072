/*
 * Tests a pool that hands out ids in random order, without putting them back, and answers -1 once
 * it is empty. The order comes from the shared random generator, so tests seed it where the order
 * matters.
 */
#include "data/id_pool.hpp"

#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/random.hpp"

namespace vantorel {
namespace {

// Empties the pool and returns the ids in the order drawn. It relies on -1 never being a stored
// id, or it would stop early.
std::vector<int> drain(ID_Pool& pool) {
    std::vector<int> out;
    for (int id = pool.allocateID(); id != -1; id = pool.allocateID()) out.push_back(id);
    return out;
}

TEST(IdPoolTest, HandsOutEveryIdOnceThenMinusOne) {
    engine::Random::seed(3);
    ID_Pool pool(15);
    pool.removeID(0);
    pool.removeID(40); // not in the pool
    auto ids = drain(pool);
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    // The set hides duplicates, so the count is needed to show that no id came twice.
    EXPECT_EQ(ids.size(), 14u);
    EXPECT_EQ(pool.allocateID(), -1);
}

TEST(IdPoolTest, EmptyPoolsGiveMinusOne) {
    ID_Pool unsized;
    EXPECT_EQ(unsized.allocateID(), -1);
    ID_Pool zero(0);
    EXPECT_EQ(zero.allocateID(), -1);
    ID_Pool negative(-3);
    EXPECT_EQ(negative.allocateID(), -1);
}

TEST(IdPoolTest, CustomListKeepsInsertionOrderAndDuplicates) {
    ID_Pool pool(4);
    // customInit empties the list, and its argument is no limit: four ids are added after passing
    // 3.
    pool.customInit(3);
    EXPECT_TRUE(pool.idList.empty());
    for (int id : {9, 5, 9, 2}) pool.customAdd(id);
    pool.removeID(9); // first one only
    std::vector<int> left;
    for (const auto& u : pool.idList) left.push_back(u.id);
    EXPECT_EQ(left, (std::vector<int>{5, 9, 2}));
}

TEST(IdPoolTest, EveryEntryCanBeDrawnFirst) {
    std::set<int> firsts;
    for (int seed = 0; seed < 200; ++seed) {
        engine::Random::seed(static_cast<std::uint64_t>(seed));
        ID_Pool pool(5);
        firsts.insert(pool.allocateID());
    }
    EXPECT_EQ(firsts, (std::set<int>{0, 1, 2, 3, 4}));
}

TEST(IdPoolTest, SameSeedSameOrder) {
    engine::Random::seed(11);
    ID_Pool a(18);
    auto first = drain(a);
    // The first drain advanced the shared generator, so it must be seeded again to repeat the
    // order.
    engine::Random::seed(11);
    ID_Pool b(18);
    EXPECT_EQ(drain(b), first);
}

} // namespace
} // namespace vantorel
