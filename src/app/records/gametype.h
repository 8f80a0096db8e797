/*
 * Numbers the game types from 0 without gaps.
 */
#pragma once

namespace ludo::app {

enum class Gametype : int { Classic = 0, Timer = 1, Moves36 = 2, LudoEkGoti = 3 };

inline constexpr int gametypeCount = 4;

}  // namespace ludo::app
