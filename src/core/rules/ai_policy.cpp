/*
 * Sorts the seat's tokens into categories for the throw, then lets the weight table and random
 * rolls pick one.
 */
#include "core/rules/ai_policy.h"

#include "core/rules/computer_choice.h"

namespace ludo::core::rules {

std::optional<int> AiPolicy::ChooseToken(const BoardState& board, int seat, DiceNumber value,
                                         const SeatTokenIndices&, RandomSource& random) {
    return GetBestTokenToMove(GetTokenStats(board, seat, value), board, seat, parameters_, random);
}

}  // namespace ludo::core::rules
