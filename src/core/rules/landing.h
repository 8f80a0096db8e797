#pragma once

#include "core/rules/board_state.h"
#include "core/rules/fixed_list.h"

namespace ludo::core::rules {

// Tokens of the board, room for all of them.
using TokenRefs = FixedList<TokenRef, kSeatCount * kTotalTokens>;

// What a token's target cell gives when its walk ends.
enum class LandingKind {
    Home,        // reached 57
    Safe,        // a safe cell of the main track
    Capture,     // captured the tokens listed
    Blocked,     // two opponent tokens stand there: nothing is captured
    Plain,       // an ordinary cell, nobody to capture
    HomeColumn,  // a home-column cell, or the last loop cell in quick mode
};

struct LandingOutcome {
    LandingKind kind = LandingKind::Plain;
    // Opponent tokens found on the target cell, and those of them captured.
    TokenRefs opponents;
    TokenRefs captured;
};

// Which of the opponent tokens found on a cell (in seat and token order) are
// captured: one is captured, two protect each other, of three only the first is
// captured, four or more are all captured.
TokenRefs CapturedTokens(const TokenRefs& opponents);

// Resolves the cell on which `mover` has stopped. Only the target cell counts.
LandingOutcome ResolveLanding(const BoardState& board, TokenRef mover);

}  // namespace ludo::core::rules
