#include "core/rules/mersenne_twister_64.h"

namespace ludo::core::rules {

namespace {

constexpr std::size_t kShift = 156;
constexpr std::uint64_t kTwist = 0xB5026F5AA96619E9ULL;
constexpr std::uint64_t kUpperBits = ~std::uint64_t{0} << 31;
constexpr std::uint64_t kLowerBits = ~kUpperBits;
constexpr std::uint64_t kSeedFactor = 6364136223846793005ULL;

std::uint64_t Twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t shifted) {
    const std::uint64_t y = (upper & kUpperBits) | (lower & kLowerBits);
    return shifted ^ (y >> 1) ^ ((std::uint64_t{0} - (y & 1U)) & kTwist);
}

}  // namespace

MersenneTwister64::MersenneTwister64(std::uint64_t seed) {
    state_[0] = seed;
    for (std::size_t i = 1; i < kStateSize; ++i) {
        state_[i] = kSeedFactor * (state_[i - 1] ^ (state_[i - 1] >> 62)) + i;
    }
}

// Word k becomes the twist of words k and k + 1 with word k + 156, counted around the
// state; words past the end are the new ones already written in this refill.
void MersenneTwister64::Refill() {
    constexpr std::size_t kFirstWrapped = kStateSize - kShift;
    for (std::size_t k = 0; k < kFirstWrapped; ++k) {
        state_[k] = Twist(state_[k], state_[k + 1], state_[k + kShift]);
    }
    for (std::size_t k = kFirstWrapped; k + 1 < kStateSize; ++k) {
        state_[k] = Twist(state_[k], state_[k + 1], state_[k - kFirstWrapped]);
    }
    state_[kStateSize - 1] = Twist(state_[kStateSize - 1], state_[0], state_[kShift - 1]);
    next_ = 0;
}

}  // namespace ludo::core::rules
