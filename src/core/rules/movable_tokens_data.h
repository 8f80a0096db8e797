#pragma once

#include <array>
#include <vector>

#include "core/rules/action_states.h"

namespace ludo::core::rules {

// The computer's candidate tokens (indices of the seat's tokens) per category. A
// token may be listed in several categories and several times in one, which raises
// its chance in the random pick.
struct MovableTokensData {
    std::array<std::vector<int>, kActionStatesCount> movableTokens;

    std::vector<int>& List(ActionStates state) { return movableTokens[static_cast<std::size_t>(state)]; }
    const std::vector<int>& List(ActionStates state) const {
        return movableTokens[static_cast<std::size_t>(state)];
    }
};

}  // namespace ludo::core::rules
