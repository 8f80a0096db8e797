#include "core/rules/landing.h"

namespace ludo::core::rules {

namespace {

// Appends the tokens of the existing seats other than `seat` that stand on global
// cell `cell`, in seat and token order. Each seat's position of that cell is found
// once, and the tokens are compared with it.
void ListOpponentsOnCell(const BoardState& board, int cell, int seat, TokenRefs& opponents) {
    for (int s = 0; s < kSeatCount; ++s) {
        const SeatState& other = board.seats[static_cast<std::size_t>(s)];
        if (s == seat || !other.exists) continue;
        const int pos = TrackPosOfGlobal(cell, other.globalValue);
        if (pos < 0) continue;
        for (int t = 0; t < kTotalTokens; ++t) {
            opponents.push_back_if(other.tokens[static_cast<std::size_t>(t)].currentPos == pos,
                                   {s, t});
        }
    }
}

}  // namespace

TokenRefs CapturedTokens(const TokenRefs& opponents) {
    switch (opponents.size()) {
        case 0:
        case 2:
            return {};
        case 1:
        case 3:
            return TokenRefs{opponents.front()};
        default:
            return opponents;
    }
}

LandingOutcome ResolveLanding(const BoardState& board, TokenRef mover) {
    const int pos = board.Token(mover).currentPos;
    LandingOutcome outcome;
    if (pos > kEndPos - 1) {
        outcome.kind = LandingKind::Home;
    } else if (pos > kLastTrackPos) {
        outcome.kind = LandingKind::HomeColumn;
    } else if (pos >= 1 && IsSafeCell(pos)) {
        outcome.kind = LandingKind::Safe;
    } else if (pos >= 1) {
        ListOpponentsOnCell(board, board.GetGlobalPos(mover), mover.seat, outcome.opponents);
        if (!outcome.opponents.empty()) {
            outcome.captured = CapturedTokens(outcome.opponents);
            outcome.kind = outcome.captured.empty() ? LandingKind::Blocked : LandingKind::Capture;
        }
    }
    return outcome;
}

}  // namespace ludo::core::rules
