#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/rules/action_parameters.h"

namespace ludo::core {

// The stored text of the computer's weight table: {"actions":[18 numbers]} in row
// order (row 0 column 0, row 0 column 1, row 1 column 0 ...).
std::string WriteActionParameters(const rules::ActionParameters& parameters);
// None when the text is not such an object or holds fewer than 18 whole numbers.
std::optional<rules::ActionParameters> ReadActionParameters(std::string_view text);

}  // namespace ludo::core
