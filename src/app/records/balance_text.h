#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ludo::app {

// Adds two balance texts ("000", "50", "12.75") as 32-bit floats and gives the
// shortest plain decimal text that reads back to the same float ("000" + "50" gives
// "50"). Empty when either text is not a plain decimal number or the sum is not
// finite; an unreadable balance is never taken for zero.
std::optional<std::string> addBalanceTexts(std::string_view first, std::string_view second);

}  // namespace ludo::app
