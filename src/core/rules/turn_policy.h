#pragma once

#include <optional>

#include "core/rules/board_state.h"
#include "core/rules/dice_number.h"
#include "core/rules/movability.h"
#include "core/rules/random_source.h"

namespace ludo::core::rules {

// Chooses which of a seat's movable tokens to move after a throw.
class TurnPolicy {
  public:
    virtual ~TurnPolicy() = default;
    // `movable` is never empty; none leaves the turn without a move.
    virtual std::optional<int> ChooseToken(const BoardState& board, int seat, DiceNumber value,
                                           const SeatTokenIndices& movable,
                                           RandomSource& random) = 0;
};

}  // namespace ludo::core::rules
