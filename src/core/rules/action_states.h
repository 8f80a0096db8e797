#pragma once

namespace ludo::core::rules {

// Categories of the computer's candidate tokens, in the order in which they are tried.
enum class ActionStates : int {
    Open = 0,
    Kill = 1,
    Pass = 2,
    InDangerOnWinningPos = 3,
    WinningTokenToSafe = 4,
    NormalTokenToSafe = 5,
    InDangerOnNormalPos = 6,
    Chase = 7,
    Movables = 8,
};

inline constexpr int kActionStatesCount = 9;

}  // namespace ludo::core::rules
