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
    if (pos > kEndPos - 1) return {LandingKind::Home, {}};
    if (pos > kLastTrackPos) return {LandingKind::HomeColumn, {}};
    if (pos < 1) return {LandingKind::Plain, {}};
    if (IsSafeCell(pos)) return {LandingKind::Safe, {}};

    std::vector<TokenRef> opponents;
    for (const TokenRef& ref : board.GetTokensAtPos(board.GetGlobalPos(mover))) {
        if (ref.seat != mover.seat) opponents.push_back(ref);
    }
    LandingOutcome outcome;
    outcome.captured = CapturedTokens(opponents);
    if (!outcome.captured.empty()) {
        outcome.kind = LandingKind::Capture;
    } else {
        outcome.kind = opponents.empty() ? LandingKind::Plain : LandingKind::Blocked;
    }
    return outcome;
}

}  // namespace ludo::core::rules
