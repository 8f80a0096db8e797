#include "core/rules/dice_bag.h"

namespace ludo::core::rules {

const std::vector<int>& DiceBag::FullBag() {
    static const std::vector<int> full = {1, 2, 3, 4, 5, 0, 0, 5, 4, 3, 2, 1, 1, 2, 3, 4, 5, 1, 2, 3, 4, 0};
    return full;
}

DiceBag::DiceBag() : values_(FullBag()) {}

DiceNumber DiceBag::GetDiceNumber(RandomSource& random) {
    if (values_.empty()) values_ = FullBag();
    const int index = random.Range(0, static_cast<int>(values_.size()));
    const int value = values_[static_cast<std::size_t>(index)];
    values_.erase(values_.begin() + index);
    return static_cast<DiceNumber>(value);
}

}  // namespace ludo::core::rules
