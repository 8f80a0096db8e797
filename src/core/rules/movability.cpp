#include "core/rules/movability.h"

namespace ludo::core::rules {

bool CheckMovableToken(const TokenState& token, const SeatState& seat, DiceNumber value) {
    if (value == DiceNumber::SIX) {
        return token.currentPos <= kLastTrackPos ||
               (seat.isQick && token.onQuickModePath && token.currentPos < kLastTrackPos + 2);
    }
    return !token.onYardPlace && token.currentPos + FaceValue(value) <= kEndPos;
}

SeatTokenIndices MovableTokens(const SeatState& seat, DiceNumber value) {
    SeatTokenIndices movable;
    for (int t = 0; t < kTotalTokens; ++t) {
        if (CheckMovableToken(seat.tokens[static_cast<std::size_t>(t)], seat, value)) movable.push_back(t);
    }
    return movable;
}

}  // namespace ludo::core::rules
