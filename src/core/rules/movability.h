#pragma once

#include <vector>

#include "core/rules/dice_number.h"
#include "core/rules/seat_state.h"

namespace ludo::core::rules {

// Whether a token of `seat` may move with the thrown value.
bool CheckMovableToken(const TokenState& token, const SeatState& seat, DiceNumber value);
// Indices of the seat's tokens that may move, in token order.
std::vector<int> MovableTokens(const SeatState& seat, DiceNumber value);

}  // namespace ludo::core::rules
