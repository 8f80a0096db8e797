#pragma once

#include <initializer_list>

#include "core/rules/board_state.h"

namespace ludo::core::rules::test {

// A four-seat board (or the seats given) with every token in its yard.
inline BoardState MakeBoard(std::initializer_list<int> seats = {0, 1, 2, 3}) {
    BoardState board;
    for (int s : seats) {
        SeatState& seat = board.seats[static_cast<std::size_t>(s)];
        seat.exists = true;
        seat.globalValue = StartOffsetOfSeat(s);
    }
    return board;
}

// Puts a token on a relative position (0 = its yard place).
inline void Place(BoardState& board, TokenRef ref, int currentPos) {
    TokenState& token = board.Token(ref);
    token.currentPos = currentPos;
    token.onYardPlace = currentPos == 0;
}

}  // namespace ludo::core::rules::test
