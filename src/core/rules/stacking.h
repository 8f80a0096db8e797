#pragma once

#include <optional>
#include <vector>

#include "core/rules/board_state.h"

namespace ludo::core::rules {

// Tokens that share one cell and are laid out together.
struct PlayersOnSamePos {
    int tokenGlobalPos = 0;
    std::vector<TokenRef> tokens;
    bool isOnHorizontalLane = false;
};

// Stacking key of a token: its global cell on the main track; past the main track
// (home column, home, last loop cell) currentPos + globalValue + 100, so each seat's
// column cells have keys of their own. Tokens in the yard have none.
std::optional<int> StackingKey(int currentPos, int globalValue);
// Lane of a key (home-column keys take the lane of the seat's home column).
bool IsOnHorizontalLane(bool isHomeColumnKey, int key, int globalValue);
// Groups every token of the existing seats by key, in seat and token order; groups
// come in order of their first token.
std::vector<PlayersOnSamePos> GroupTokensBySamePos(const BoardState& board);

}  // namespace ludo::core::rules
