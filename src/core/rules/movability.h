#pragma once

#include "core/rules/dice_number.h"
#include "core/rules/fixed_list.h"
#include "core/rules/seat_state.h"

namespace ludo::core::rules {

// Indices of the tokens of one seat.
using SeatTokenIndices = FixedList<int, kTotalTokens>;

// Whether a token of `seat` may move with the thrown value.
bool CheckMovableToken(const TokenState& token, const SeatState& seat, DiceNumber value);
// Indices of the seat's tokens that may move, in token order.
SeatTokenIndices MovableTokens(const SeatState& seat, DiceNumber value);

}  // namespace ludo::core::rules
