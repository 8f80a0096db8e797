#pragma once

#include <array>

#include "core/rules/board_geometry.h"
#include "core/rules/token_state.h"

namespace ludo::core::rules {

// What the rules need to know of one seat.
struct SeatState {
    bool exists = false;
    int globalValue = 0;
    std::array<TokenState, kTotalTokens> tokens{};
    bool isPass = false;
    bool isLeft = false;
    bool isQick = false;
    bool isOneTokenKilled = false;

    // The home entrance is closed: the seat's tokens keep circling the loop.
    bool IsStillOnQuickModePath() const { return isQick && !isOneTokenKilled; }
    // Neither finished nor left.
    bool IsAvailable() const { return exists && !isPass && !isLeft; }
    bool AllTokensHome() const {
        for (const TokenState& token : tokens) {
            if (token.currentPos != kEndPos) return false;
        }
        return true;
    }
};

}  // namespace ludo::core::rules
