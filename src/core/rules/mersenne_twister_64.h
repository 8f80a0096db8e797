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

    // Inline, as a match draws a number for every throw and every pick: only the
    // refill after every 312 numbers is a call.
    std::uint64_t operator()() {
        if (next_ >= kStateSize) Refill();
        return Temper(state_[next_++]);
    }

  private:
    static constexpr std::size_t kStateSize = 312;

    static std::uint64_t Temper(std::uint64_t x) {
        x ^= (x >> 29) & 0x5555555555555555ULL;
        x ^= (x << 17) & 0x71D67FFFEDA60000ULL;
        x ^= (x << 37) & 0xFFF7EEE000000000ULL;
        return x ^ (x >> 43);
    }
    void Refill();

    std::array<std::uint64_t, kStateSize> state_;
    std::size_t next_ = kStateSize;
};

}  // namespace ludo::core::rules
