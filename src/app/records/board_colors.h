/*
 * Numbers the board colours that match records store as integers.
 */
#pragma once

namespace ludo::app {

enum class BoardColors : int { BLUE = 0, YELLOW = 1, GREEN = 2, RED = 3 };

inline constexpr int boardColorsCount = 4;

}  // namespace ludo::app
