#include "core/rules/board_state.h"

namespace ludo::core::rules {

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
