/*
 * Draws throws without replacement: the first `size_` entries of `values_` are the remaining
 * throws, and an emptied bag is refilled only when the next throw is asked for.
 */
#include "core/rules/dice_bag.h"

#include <cstring>

namespace ludo::core::rules {

namespace {

constexpr std::array<std::uint8_t, 22> kFullBag = {1, 2, 3, 4, 5, 0, 0, 5, 4, 3, 2,
                                                   1, 1, 2, 3, 4, 5, 1, 2, 3, 4, 0};

}  // namespace

const std::vector<int>& DiceBag::FullBag() {
    static const std::vector<int> full(kFullBag.begin(), kFullBag.end());
    return full;
}

DiceBag::Values DiceBag::Full() {
    static_assert(kFullBag.size() == kBagSize);
    Values values{};
    std::memcpy(values.data(), kFullBag.data(), kBagSize);
    return values;
}

DiceBag::DiceBag() : values_(Full()) {}

std::vector<int> DiceBag::dices_arrray() const {
    return std::vector<int>(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(size_));
}

DiceNumber DiceBag::GetDiceNumber(RandomSource& random) {
    if (size_ == 0) {
        values_ = Full();
        size_ = kBagSize;
    }
    const auto index = static_cast<std::size_t>(random.Range(0, static_cast<int>(size_)));
    const int value = values_[index];
    // Closes the gap and keeps the order. At index 21 the window reads entries 22 to 42, the last
    // of the 43, so it stays inside the array; whatever it drags in lies beyond the reduced
    // `size_`.
    std::memmove(values_.data() + index, values_.data() + index + 1, kMoveWindow);
    --size_;
    return static_cast<DiceNumber>(value);
}

}  // namespace ludo::core::rules
