#pragma once

namespace ludo::app {

// A thrown face is the value plus one.
enum class DiceNumber : int { ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5 };

}  // namespace ludo::app
