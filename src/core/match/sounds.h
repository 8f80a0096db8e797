#pragma once

namespace ludo::core {

// Sound effects; the value indexes the sound service's effect list.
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

const char* SoundName(Sounds sound);

}  // namespace ludo::core
