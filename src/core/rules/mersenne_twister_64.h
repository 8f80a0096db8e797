#pragma once

#include <array>
#include <cstdint>

namespace ludo::core::rules {

// The 64-bit Mersenne twister (the same numbers as std::mt19937_64 for the same seed).
// The standard library's refill branches on the low bit of every state word, which
// is as good as random and costs a mispredicted branch for every second number; this
// one selects the twist constant with a mask instead.
class MersenneTwister64 {
public:
    explicit MersenneTwister64(std::uint64_t seed);

    std::uint64_t operator()();

private:
    static constexpr std::size_t kStateSize = 312;

    void Refill();

    std::array<std::uint64_t, kStateSize> state_;
    std::size_t next_ = kStateSize;
};

}  // namespace ludo::core::rules
