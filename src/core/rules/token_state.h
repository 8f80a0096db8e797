#pragma once

namespace ludo::core::rules {

// What the rules need to know of one token.
struct TokenState {
    int currentPos = 0;
    // The token stands on its place in the yard. A captured token of the Timer and
    // Moves36 types counts as position 0 while standing on its start cell instead.
    bool onYardPlace = true;
    // Quick mode: the token walks the loop around the board.
    bool onQuickModePath = false;
};

}  // namespace ludo::core::rules
