#include "core/rules/seeded_random.h"

#include <limits>

namespace ludo::core::rules {

int SeededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Reject the top remainder so that every value is equally likely.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() -
                                std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(draw % span));
}

double SeededRandom::Uniform(double min, double max) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

}  // namespace ludo::core::rules
