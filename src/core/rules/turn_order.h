#pragma once

#include <optional>

#include "core/rules/board_state.h"
#include "core/rules/dice_number.h"

namespace ludo::core::rules {

// The seat that plays next: seat 0 on the first turn of a match (which clears
// `isfirstgame`), else the first available seat going 0, 3, 2, 1 from the current
// one, the current seat being reached last. None when no seat is available.
std::optional<int> GetNextTurn(const BoardState& board, std::optional<int> current,
                               bool& isfirstgame);

// Whether the seat throws again after its move: on a six, a capture or a token
// reaching home, but never when nothing could move or the seat has just finished.
bool PlaysAgain(DiceNumber value, bool isKilledAnyToken, bool isTokenPass,
                bool isTokenNotAvailableToMove, bool seatFinished);

}  // namespace ludo::core::rules
