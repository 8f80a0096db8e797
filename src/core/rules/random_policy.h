#pragma once

#include "core/rules/turn_policy.h"

namespace ludo::core::rules {

// Moves any movable token, each equally likely.
class RandomPolicy final : public TurnPolicy {
  public:
    std::optional<int> ChooseToken(const BoardState& board, int seat, DiceNumber value,
                                   const SeatTokenIndices& movable, RandomSource& random) override;
};

}  // namespace ludo::core::rules
