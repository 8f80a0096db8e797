#pragma once

#include <string>
#include <string_view>

#include "app/records/board_colors.h"
#include "platform/media/ui_sprites.h"

// Every sprite the match board refers to by name. Most come from the art catalogue's
// list; the board's own effects and markers are named here.
namespace ludo::core::sprites {

namespace media = platform::media::sprites;

inline int ColorIndex(app::BoardColors color) {
    return static_cast<int>(color);
}
// "BLUE", "YELLOW", "GREEN", "RED".
inline std::string ColorName(app::BoardColors color) {
    return media::colorName(ColorIndex(color));
}

// Board picture for the user's colour: that colour in seat 0's corner.
inline std::string Board(app::BoardColors userColor) {
    return media::board(ColorIndex(userColor));
}
inline constexpr std::string_view kBackground = media::kBackground;

// Tokens of a colour in a token design ("tokennumber"), and their movable highlight.
inline std::string Token(int tokenDesign, app::BoardColors color) {
    const int design = tokenDesign >= 0 && tokenDesign < media::kTokenDesigns ? tokenDesign : 0;
    return media::token(ColorIndex(color), design);
}
inline constexpr std::string_view kTokenHighlight = media::kTokenHighlight;
// The highlight's inner image; token design 2 draws it above the token.
inline constexpr std::string_view kTokenHighlightInner = media::kGlow;

// Dice faces 1 ... 6 (the folder "Dices/WhiteDice") and a colour's rolling frames
// (the folder "Dices/" + colour + "DiceAnimation").
inline std::string DiceFace(int face) {
    return media::diceFace(face);
}
inline constexpr int kDiceAnimationFrames = media::kDiceRollingFrames;
inline std::string DiceAnimationFrame(app::BoardColors color, int frame) {
    return media::diceRolling(ColorIndex(color), frame);
}
inline constexpr std::string_view kDiceGlow = media::kDiceGlow;

// Seat panels.
inline std::string NamePlate(int themeNumber) {
    return media::namePlate(themeNumber >= 0 && themeNumber < media::kBoardThemes ? themeNumber
                                                                                  : 0);
}
inline std::string LeftImage(app::BoardColors color) {
    return media::leftImage(ColorIndex(color));
}
inline std::string ScoreImage(app::BoardColors color) {
    return media::scoreImage(ColorIndex(color));
}
inline std::string ProfileFrame(app::BoardColors color) {
    return media::photoFrame(ColorIndex(color));
}
inline constexpr std::string_view kDefaultProfile = media::kDefaultAvatar;
inline constexpr std::string_view kTurnGlow = media::kTurnGlow;
inline constexpr std::string_view kTimerBar = media::kTimerBar;
inline constexpr std::string_view kChatButton = media::kIconChat;
inline constexpr std::string_view kGiftButton = media::kIconGift;
inline constexpr std::string_view kChatBubble = media::kChatBubble;
inline constexpr std::string_view kFilledLife = media::kLifeFilled;
inline constexpr std::string_view kEmptyLife = media::kLifeEmpty;
inline constexpr std::string_view kBoxBackground = media::kPanel;

// The board's own markers and effects (not in the art catalogue yet).
inline constexpr std::string_view kStepMarker = "Board/StepMarker";
inline constexpr std::string_view kGate = "Board/Gate";
inline constexpr std::string_view kTokenJumpEffect = "Board/TokenJump";
inline constexpr std::string_view kTokenHomeEffect = "Board/TokenHomeEffect";
inline constexpr std::string_view kHomeParticle = "Board/HomeParticle";
inline constexpr std::string_view kWinEffect = "Board/WinEffect";
inline constexpr std::string_view kBoosters = "Board/Boosters";

}  // namespace ludo::core::sprites
