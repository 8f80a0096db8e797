#include "core/rules/action_parameters.h"

namespace ludo::core::rules {

ActionParameters ActionParameters::Default() {
    ActionParameters table;
    table.actions = {
        {{10, 10}, {10, 10}, {10, 10}, {8, 10}, {8, 10}, {5, 10}, {1, 10}, {7, 10}, {5, 10}}};
    return table;
}

double ActionParameters::Probability(ActionStates state) const {
    const auto& row = actions[static_cast<std::size_t>(state)];
    // A zero divisor (an edited stored table) never takes the category.
    if (row[1] <= 0) return 0.0;
    return 100.0 * static_cast<double>(row[0]) / static_cast<double>(row[1]);
}

}  // namespace ludo::core::rules
