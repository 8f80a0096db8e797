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
    // Asked after every move; the four tests are combined without branches.
    bool AllTokensHome() const {
        bool home = true;
        for (const TokenState& token : tokens) home &= token.currentPos == kEndPos;
        return home;
    }
};

}  // namespace ludo::core::rules
