#include "core/rules/seeded_random.h"

#include <limits>

namespace ludo::core::rules {

namespace {

constexpr std::uint64_t kMaxDraw = std::numeric_limits<std::uint64_t>::max();

// Draws at or above kMaxDraw - kMaxDraw % span are thrown away, so that every value of
// the range is equally likely. That limit is never below kMaxDraw - span + 1, so the
// division that finds it is only needed for the few draws above that.
bool IsInTopRemainder(std::uint64_t draw, std::uint64_t span) {
    if (draw <= kMaxDraw - span) return false;
    return draw >= kMaxDraw - kMaxDraw % span;
}

}  // namespace

int SeededRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    std::uint64_t draw = engine_();
    while (IsInTopRemainder(draw, span)) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(min) +
                            static_cast<std::int64_t>(draw % span));
}

double SeededRandom::Uniform(double min, double max) {
    const double unit = static_cast<double>(engine_() >> 11) * 0x1.0p-53;
    return min + (max - min) * unit;
}

}  // namespace ludo::core::rules
