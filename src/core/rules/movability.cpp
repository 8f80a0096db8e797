#include "core/rules/movability.h"

namespace ludo::core::rules {

bool CheckMovableToken(const TokenState& token, const SeatState& seat, DiceNumber value) {
    // Both answers are worked out and one is picked, with & and | rather than && and
    // ||: which token may move is as good as random, so branches would mispredict.
    const bool movesOnSix =
        (token.currentPos <= kLastTrackPos) |
        (seat.isQick & token.onQuickModePath & (token.currentPos < kLastTrackPos + 2));
    const bool movesOnOther = !token.onYardPlace & (token.currentPos + FaceValue(value) <= kEndPos);
    return value == DiceNumber::SIX ? movesOnSix : movesOnOther;
}

SeatTokenIndices MovableTokens(const SeatState& seat, DiceNumber value) {
    SeatTokenIndices movable;
    for (int t = 0; t < kTotalTokens; ++t) {
        movable.push_back_if(
            CheckMovableToken(seat.tokens[static_cast<std::size_t>(t)], seat, value), t);
    }
    return movable;
}

}  // namespace ludo::core::rules
