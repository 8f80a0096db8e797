#pragma once

#include <optional>

namespace ludo::core::rules {

// A thrown value; the face shown (and the number of steps) is the value plus one.
enum class DiceNumber : int { ONE = 0, TWO = 1, THREE = 2, FOUR = 3, FIVE = 4, SIX = 5 };

inline constexpr int FaceValue(DiceNumber value) {
    return static_cast<int>(value) + 1;
}

// The value of a face 1 ... 6, none for anything else.
inline constexpr std::optional<DiceNumber> DiceNumberFromFace(int face) {
    if (face < 1 || face > 6) return std::nullopt;
    return static_cast<DiceNumber>(face - 1);
}

}  // namespace ludo::core::rules
