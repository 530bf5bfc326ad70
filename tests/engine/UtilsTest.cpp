#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/Utils.h"

namespace SolitaireEngine::Utility {
namespace {

std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The random comparison answers anything, so the sort must still return a permutation of its
// input, and stay inside the list (the sanitizer build checks the bounds).
TEST(ShuffleList, KeepsEveryElementForSmallAndLargeLists) {
    for (int n : {0, 1, 2, 3, 16, 17, 24, 52, 100, 1000, 5000}) {
        Utils utils(static_cast<std::uint64_t>(n) + 1);
        std::vector<int> list = Iota(n);
        std::vector<int>& result = utils.ShuffleList(list);
        EXPECT_EQ(&result, &list) << n;
        std::vector<int> sorted = list;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, Iota(n)) << n;
    }
}

TEST(ShuffleList, ReordersAndDependsOnTheSeed) {
    for (int n : {10, 52}) {
        std::set<std::vector<int>> orders;
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            Utils utils(seed);
            std::vector<int> list = Iota(n);
            orders.insert(utils.ShuffleList(list));
        }
        EXPECT_GT(orders.size(), 15u) << n;
    }
    Utils a(7), b(7);
    std::vector<int> x = Iota(52), y = Iota(52);
    EXPECT_EQ(a.ShuffleList(x), b.ShuffleList(y));
}

TEST(ShuffleList, EveryPositionIsReachable) {
    // Where the first element ends up, over many shuffles of a list longer than the
    // insertion-sort limit.
    std::set<int> positions;
    Utils utils(3);
    for (int round = 0; round < 2000; ++round) {
        std::vector<int> list = Iota(24);
        utils.ShuffleList(list);
        positions.insert(static_cast<int>(std::find(list.begin(), list.end(), 0) - list.begin()));
    }
    EXPECT_EQ(positions.size(), 24u);
}

TEST(UtilsHelpers, RandomElementStaysInRangeAndReachesEveryElement) {
    Utils utils(11);
    const std::vector<int> list{4, 8, 15};
    std::set<int> seen;
    for (int i = 0; i < 300; ++i)
        seen.insert(utils.RandomElement(list));
    EXPECT_EQ(seen, (std::set<int>{4, 8, 15}));
}

TEST(UtilsHelpers, AddToAppendsInOrderAndUniqueIdsStartAtOne) {
    Utils utils;
    std::vector<int> to{1};
    EXPECT_EQ(utils.AddTo(std::vector<int>{2, 3}, to), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(utils.GenerateUniqueID(), 1);
    EXPECT_EQ(utils.GenerateUniqueID(), 2);
}

TEST(UtilsHelpers, ClockSeededSourcesDiffer) {
    Utils a, b;
    EXPECT_NE(a.random.Next(), b.random.Next());
}

}  // namespace
}  // namespace SolitaireEngine::Utility
