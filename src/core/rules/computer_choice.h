#pragma once

#include <optional>

#include "core/rules/action_parameters.h"
#include "core/rules/board_state.h"
#include "core/rules/dice_number.h"
#include "core/rules/movable_tokens_data.h"
#include "core/rules/random_source.h"

namespace ludo::core::rules {

// Cells from `from`'s global cell forward to `to`'s, 0 ... 51; -1 when either token
// has no global cell (yard, home column, home).
int GetTokenDistance(const BoardState& board, TokenRef from, TokenRef to);

// Sorts the tokens of `seat` into the computer's categories for the thrown value.
MovableTokensData GetTokenStats(const BoardState& board, int seat, DiceNumber diceResult);

// Walks the categories Open ... Chase in order and takes each non-empty one with its
// probability, picking one of its tokens at random; else the movable token furthest
// along. None when nothing can move.
std::optional<int> GetBestTokenToMove(const MovableTokensData& data, const BoardState& board,
                                      int seat, const ActionParameters& parameters,
                                      RandomSource& random);

}  // namespace ludo::core::rules
