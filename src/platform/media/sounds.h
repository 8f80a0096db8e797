/*
 * Numbers the sound effects and gives each a printable name. The numbers are used as array
 * indexes, so they must run from 0 without gaps.
 */
#pragma once

#include <string_view>

namespace ludo::platform::media {

// The sound effects; the value indexes the sound service's effect list.
enum class Sounds : int {
    Click = 0,
    TokenMove = 1,
    TokenSafeArea = 2,
    TokenPass = 3,
    TokenKill = 4,
    Dice = 5,
    Turn = 6,
    collectbet = 7,
    tokenfromhome = 8,
};

// Must be one more than the last value above; it also sizes the name table, whose order follows
// the enum.
inline constexpr int kSoundsCount = 9;

inline constexpr std::string_view soundName(Sounds sound) {
    constexpr std::string_view kNames[kSoundsCount] = {"Click",     "TokenMove",  "TokenSafeArea",
                                                       "TokenPass", "TokenKill",  "Dice",
                                                       "Turn",      "collectbet", "tokenfromhome"};
    const int index = static_cast<int>(sound);
    return index >= 0 && index < kSoundsCount ? kNames[index] : std::string_view("unknown");
}

}  // namespace ludo::platform::media
