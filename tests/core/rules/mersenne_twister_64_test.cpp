#include "core/rules/mersenne_twister_64.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace ludo::core::rules {
namespace {

// Seeded matches must replay exactly, so the twister must give the standard
// engine's numbers, across several refills of its state.
TEST(MersenneTwister64, GivesTheNumbersOfTheStandardEngine) {
    for (const std::uint64_t seed : {0ULL, 1ULL, 5489ULL, 0x9E3779B97F4A7C15ULL, ~0ULL}) {
        MersenneTwister64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(ours(), standard()) << "seed " << seed << " draw " << i;
    }
}

}  // namespace
}  // namespace ludo::core::rules
