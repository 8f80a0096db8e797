#pragma once

#include <array>

#include "core/rules/action_states.h"

namespace ludo::core::rules {

// The computer's weight table: for category s it takes the category with the
// probability 100 × actions[s][0] / actions[s][1] percent.
struct ActionParameters {
    std::array<std::array<int, 2>, kActionStatesCount> actions{};

    static ActionParameters Default();
    // Percent chance of taking a category; 0 when its divisor is not positive.
    double Probability(ActionStates state) const;

    friend bool operator==(const ActionParameters&, const ActionParameters&) = default;
};

}  // namespace ludo::core::rules
