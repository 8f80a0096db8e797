#pragma once

#include <vector>

#include "core/rules/dice_number.h"
#include "core/rules/random_source.h"

namespace ludo::core::rules {

// A seat's offline dice bag of 22 values: face 1 three times, faces 2 to 5 four
// times each, face 6 three times. Each throw takes one value out at random; an
// empty bag is refilled, so every 22 throws of a seat hold exactly three sixes.
class DiceBag {
public:
    DiceBag();

    DiceNumber GetDiceNumber(RandomSource& random);
    // The values left, as the `DiceNumber` numbers 0 ... 5.
    const std::vector<int>& dices_arrray() const { return values_; }

    static const std::vector<int>& FullBag();

private:
    std::vector<int> values_;
};

}  // namespace ludo::core::rules
