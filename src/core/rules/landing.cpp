#include "core/rules/landing.h"

namespace ludo::core::rules {

std::vector<TokenRef> CapturedTokens(const std::vector<TokenRef>& opponents) {
    switch (opponents.size()) {
        case 0:
        case 2:
            return {};
        case 1:
        case 3:
            return {opponents.front()};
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
        for (const TokenRef& ref : board.GetTokensAtPos(board.GetGlobalPos(mover))) {
            if (ref.seat != mover.seat) outcome.opponents.push_back(ref);
        }
        outcome.captured = CapturedTokens(outcome.opponents);
        if (!outcome.captured.empty()) {
            outcome.kind = LandingKind::Capture;
        } else if (!outcome.opponents.empty()) {
            outcome.kind = LandingKind::Blocked;
        }
    }
    return outcome;
}

}  // namespace ludo::core::rules
