#pragma once

#include <array>

#include "core/rules/action_states.h"
#include "core/rules/board_geometry.h"
#include "core/rules/fixed_list.h"

namespace ludo::core::rules {

// Longest candidate list: each of a seat's tokens listed once per opponent token.
inline constexpr std::size_t kMaxCandidates = kTotalTokens * (kSeatCount - 1) * kTotalTokens;

// Indices of a seat's tokens.
using TokenIndices = FixedList<int, kMaxCandidates>;

// The computer's candidate tokens (indices of the seat's tokens) per category. A
// token may be listed in several categories and several times in one, which raises
// its chance in the random pick.
struct MovableTokensData {
    std::array<TokenIndices, kActionStatesCount> movableTokens;

    TokenIndices& List(ActionStates state) {
        return movableTokens[static_cast<std::size_t>(state)];
    }
    const TokenIndices& List(ActionStates state) const {
        return movableTokens[static_cast<std::size_t>(state)];
    }
};

}  // namespace ludo::core::rules
