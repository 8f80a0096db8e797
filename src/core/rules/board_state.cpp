#include "core/rules/board_state.h"

namespace ludo::core::rules {

TokenRefs BoardState::GetTokensAtPos(int globalPos, int exceptSeat) const {
    TokenRefs found;
    if (globalPos < 1) return found;
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatState& other = seats[static_cast<std::size_t>(s)];
        if (s == exceptSeat || !other.exists) continue;
        const int pos = TrackPosOfGlobal(globalPos, other.globalValue);
        if (pos < 0) continue;
        for (int t = 0; t < kTotalTokens; ++t) {
            if (other.tokens[static_cast<std::size_t>(t)].currentPos == pos) found.push_back({s, t});
        }
    }
    return found;
}

std::array<bool, kSeatCount> SeatsInPlay(int numberOfPlayers, int onlineUserIndex) {
    std::array<bool, kSeatCount> inPlay = {true, true, true, true};
    if (numberOfPlayers <= 2) {
        inPlay[1] = false;
        inPlay[3] = false;
    } else if (numberOfPlayers == 3) {
        // Online, the empty quarter follows player 0 and precedes player 2 on every
        // phone, so which slot is empty depends on where the user sits in the list.
        const int removed = onlineUserIndex == 1 ? 2 : onlineUserIndex == 2 ? 1 : 3;
        inPlay[static_cast<std::size_t>(removed)] = false;
    }
    return inPlay;
}

}  // namespace ludo::core::rules
