/*
 * Gives each sound effect a text spelled like its enumerator.
 */
#include "core/match/sounds.h"

namespace ludo::core {

const char* SoundName(Sounds sound) {
    switch (sound) {
        case Sounds::Click: return "Click";
        case Sounds::TokenMove: return "TokenMove";
        case Sounds::TokenSafeArea: return "TokenSafeArea";
        case Sounds::TokenPass: return "TokenPass";
        case Sounds::TokenKill: return "TokenKill";
        case Sounds::Dice: return "Dice";
        case Sounds::Turn: return "Turn";
        case Sounds::collectbet: return "collectbet";
        case Sounds::tokenfromhome: return "tokenfromhome";
    }
    // Reached when an integer outside 0 to 8 was cast to Sounds; the caller gets an empty text,
    // not a null pointer.
    return "";
}

}  // namespace ludo::core
