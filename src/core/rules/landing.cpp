#include "core/rules/landing.h"

namespace ludo::core::rules {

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
        outcome.opponents = board.GetTokensAtPos(board.GetGlobalPos(mover), mover.seat);
        if (!outcome.opponents.empty()) {
            outcome.captured = CapturedTokens(outcome.opponents);
            outcome.kind = outcome.captured.empty() ? LandingKind::Blocked : LandingKind::Capture;
        }
    }
    return outcome;
}

}  // namespace ludo::core::rules
