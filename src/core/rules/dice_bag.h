#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    // The values left, as the `DiceNumber` numbers 0 ... 5, in bag order.
    std::vector<int> dices_arrray() const;

    static const std::vector<int>& FullBag();

  private:
    static constexpr std::size_t kBagSize = 22;
    // Taking a value out moves the values after it one place down. The bag moves a
    // window of fixed length, as many as can ever follow a value, so that the move
    // is two plain copies instead of a call sized by the throw; the room after the
    // values is there for that window.
    static constexpr std::size_t kMoveWindow = kBagSize - 1;
    using Values = std::array<std::uint8_t, kBagSize + kMoveWindow>;

    static Values Full();

    Values values_;
    std::size_t size_ = kBagSize;
};

}  // namespace ludo::core::rules
