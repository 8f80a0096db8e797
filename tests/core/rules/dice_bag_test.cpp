/*
 * Checks that dice values are drawn from a bag of 22 without being put back, and that the seeded
 * generator is repeatable and keeps to its ranges. The bag holds its remaining values and takes
 * its randomness from the generator passed to each throw, so a sequence depends on both.
 */
#include "core/rules/dice_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/rules/seeded_random.h"

namespace ludo::core::rules {
namespace {

TEST(DiceBag, EveryTwentyTwoThrowsHoldThreeSixesAndTheFullMix) {
    for (std::uint64_t seed : {1ULL, 7ULL, 12345ULL, 987654321ULL}) {
        SeededRandom random(seed);
        DiceBag bag;
        for (int round = 0; round < 5; ++round) {
            std::array<int, 6> counts{};
            for (int i = 0; i < 22; ++i)
                ++counts[static_cast<std::size_t>(bag.GetDiceNumber(random))];
            // Indexed by the enum's number, with the six last: 3 + 4 * 4 + 3 = 22 values.
            EXPECT_EQ(counts, (std::array<int, 6>{3, 4, 4, 4, 4, 3}))
                << "seed " << seed << " round " << round;
            // The bag is left empty after its last value and filled again on a later throw, as the
            // next round shows.
            EXPECT_TRUE(bag.dices_arrray().empty());
        }
    }
}

TEST(DiceBag, EachThrowTakesItsValueOutOfTheBag) {
    SeededRandom random(3);
    DiceBag bag;
    std::vector<int> left = DiceBag::FullBag();
    for (int i = 0; i < 22; ++i) {
        const int value = static_cast<int>(bag.GetDiceNumber(random));
        const auto it = std::find(left.begin(), left.end(), value);
        // Must be fatal, because erasing the end iterator below would be undefined.
        ASSERT_NE(it, left.end());
        left.erase(it);
        // Sorted copies are compared, since the order inside the bag does not matter here.
        std::vector<int> sortedLeft = left, sortedBag = bag.dices_arrray();
        std::sort(sortedLeft.begin(), sortedLeft.end());
        std::sort(sortedBag.begin(), sortedBag.end());
        EXPECT_EQ(sortedBag, sortedLeft);
    }
}

TEST(DiceBag, TheSameSeedThrowsTheSameValues) {
    auto throws = [](std::uint64_t seed) {
        SeededRandom random(seed);
        DiceBag bag;
        std::vector<DiceNumber> values;
        // 50 throws use up two full bags and part of a third, so refilling is covered too.
        for (int i = 0; i < 50; ++i) values.push_back(bag.GetDiceNumber(random));
        return values;
    };
    EXPECT_EQ(throws(42), throws(42));
    EXPECT_NE(throws(42), throws(43));
}

TEST(SeededRandom, StaysInsideItsRanges) {
    SeededRandom random(9);
    for (int i = 0; i < 1000; ++i) {
        const int value = random.Range(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
        const double real = random.Uniform(1.0, 2.0);
        EXPECT_GE(real, 1.0);
        EXPECT_LT(real, 2.0);
    }
    // An empty range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
}

}  // namespace
}  // namespace ludo::core::rules
