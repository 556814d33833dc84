/*
 * Shuffles lists of several sizes and container types and checks that no element is lost, that the
 * possible orders turn up and that a seed makes the result repeatable. Shuffle draws from the
 * global random generator, so the repeatability check reseeds it before each run. The checks on
 * chance count over many shuffles and leave a wide margin.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/core/ListExtension.h"
#include "tests/support/TestWorld.h"

namespace morvex {
namespace {

TEST(ListExtension, ShuffleKeepsTheElements) {
    engine::test::TestWorld w;
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ListExtension::Shuffle(v);
    std::vector<int> sorted = v;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    // Any indexable list will do.
    std::array<std::string, 3> a{"a", "b", "c"};
    ListExtension::Shuffle(a);
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::array<std::string, 3>{"a", "b", "c"}));
}

TEST(ListExtension, EdgeSizes) {
    engine::test::TestWorld w;
    std::vector<int> none;
    ListExtension::Shuffle(none);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{7};
    ListExtension::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{7}));
    // Two elements end either way, and both ways happen.
    bool seen[2] = {false, false};
    for (int i = 0; i < 64; ++i) {
        std::deque<int> two{1, 2};
        ListExtension::Shuffle(two);
        ASSERT_TRUE((two == std::deque<int>{1, 2}) || (two == std::deque<int>{2, 1}));
        // The front value minus one is the index, so {2, 1} marks seen[1].
        seen[two.front() - 1] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1]);
}

TEST(ListExtension, EveryOrderComesUpAndASeedRepeatsIt) {
    engine::test::TestWorld w;
    std::vector<std::vector<int>> orders;
    std::array<int, 6> counts{};  // first element per position of "1"
    for (int i = 0; i < 600; ++i) {
        std::vector<int> v{1, 2, 3};
        ListExtension::Shuffle(v);
        if (std::find(orders.begin(), orders.end(), v) == orders.end()) orders.push_back(v);
        // The distance to the element 1 is its position, so {2, 3, 1} raises counts[2]; slots 3 to
        // 5 stay unused.
        counts[std::find(v.begin(), v.end(), 1) - v.begin()]++;
    }
    EXPECT_EQ(orders.size(), 6u) << "all six orders of three";
    // 600 shuffles over three positions average 200 each, so a bound of 150 tolerates chance but
    // catches a clear bias.
    for (int p = 0; p < 3; ++p) EXPECT_GT(counts[p], 150) << "roughly even, position " << p;

    auto run = [] {
        engine::Random::Global().Seed(42);
        std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
        ListExtension::Shuffle(v);
        return v;
    };
    EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace morvex
