/*
 * Picks the seat to play next by walking the seats downwards with wrap-around, and decides whether
 * a seat keeps its turn.
 */
#include "core/rules/turn_order.h"

namespace ludo::core::rules {

std::optional<int> GetNextTurn(const BoardState& board, std::optional<int> current,
                               bool& isfirstgame) {
    int start = 0;
    if (isfirstgame) {
        isfirstgame = false;
    } else if (current && *current > 0 && *current < kSeatCount) {
        // From seat 2 the walk tries 1, 0, 3 and then 2 itself.
        start = *current - 1;
    } else if (current) {
        start = kSeatCount - 1;
    }
    for (int visited = 0; visited < kSeatCount; ++visited) {
        // Adding kSeatCount keeps the left side of % from going negative, which would give a
        // negative index.
        const int seat = (start - visited + kSeatCount) % kSeatCount;
        if (board.seats[static_cast<std::size_t>(seat)].IsAvailable()) return seat;
    }
    return std::nullopt;
}

bool PlaysAgain(DiceNumber value, bool isKilledAnyToken, bool isTokenPass,
                bool isTokenNotAvailableToMove, bool seatFinished) {
    if (isTokenNotAvailableToMove || seatFinished) return false;
    return value == DiceNumber::SIX || isKilledAnyToken || isTokenPass;
}

}  // namespace ludo::core::rules
