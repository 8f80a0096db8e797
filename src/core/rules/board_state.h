#pragma once

#include <array>

#include "core/rules/seat_state.h"
#include "core/rules/token_ref.h"

namespace ludo::core::rules {

// The four seat slots of a match (an empty slot has `exists` false).
struct BoardState {
    std::array<SeatState, kSeatCount> seats{};

    // Inline, as every rule of a turn reads tokens through these.
    const TokenState& Token(TokenRef ref) const {
        return seats[static_cast<std::size_t>(ref.seat)]
            .tokens[static_cast<std::size_t>(ref.token)];
    }
    TokenState& Token(TokenRef ref) {
        return seats[static_cast<std::size_t>(ref.seat)]
            .tokens[static_cast<std::size_t>(ref.token)];
    }
    // Global cell of a token, -1 when it has none.
    int GetGlobalPos(TokenRef ref) const {
        return GlobalPos(Token(ref).currentPos,
                         seats[static_cast<std::size_t>(ref.seat)].globalValue);
    }
};

// Seat slots that play for a player count. `onlineUserIndex` is the signed-in user's
// index among the match's players in an online match, none offline and in local games.
std::array<bool, kSeatCount> SeatsInPlay(int numberOfPlayers, int onlineUserIndex = -1);

}  // namespace ludo::core::rules
