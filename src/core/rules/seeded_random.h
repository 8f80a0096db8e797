#pragma once

#include <cstdint>

#include "core/rules/mersenne_twister_64.h"
#include "core/rules/random_source.h"

namespace ludo::core::rules {

// A random source from a 64-bit Mersenne twister with a fixed seed. The mapping to
// ranges is our own, so a seed gives the same numbers with every standard library.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}

    int Range(int min, int maxExclusive) override;
    double Uniform(double min, double max) override;

  private:
    MersenneTwister64 engine_;
};

}  // namespace ludo::core::rules
