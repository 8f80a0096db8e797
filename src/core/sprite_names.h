#pragma once

#include <string>
#include <string_view>

#include "app/records/board_colors.h"

// Every sprite the match board refers to by name; the art catalogue draws them.
namespace ludo::core::sprites {

// "BLUE", "YELLOW", "GREEN", "RED".
inline std::string ColorName(app::BoardColors color) {
    switch (color) {
        case app::BoardColors::YELLOW: return "YELLOW";
        case app::BoardColors::GREEN: return "GREEN";
        case app::BoardColors::RED: return "RED";
        case app::BoardColors::BLUE: break;
    }
    return "BLUE";
}

// Board picture for the user's colour: that colour in seat 0's corner, the next
// colours clockwise in the other corners.
inline std::string Board(app::BoardColors userColor) { return "Boards/Default/" + ColorName(userColor); }
inline constexpr std::string_view kBackground = "Backgrounds/Main";

// Token picture of a colour in a token design ("tokennumber").
inline std::string Token(int tokenDesign, app::BoardColors color) {
    return "Tokens/" + std::to_string(tokenDesign) + "/" + ColorName(color);
}
inline constexpr std::string_view kTokenHighlight = "Tokens/ActiveTokenEffect";
// The highlight's inner image; token design 2 draws it above the token.
inline constexpr std::string_view kTokenHighlightInner = "Tokens/ActiveTokenEffectInner";
inline constexpr std::string_view kTokenJumpEffect = "Tokens/JumpEffect";

inline constexpr std::string_view kStepMarker = "Board/StepMarker";
inline constexpr std::string_view kGate = "Board/Gate";
inline constexpr std::string_view kTokenHomeEffect = "Effects/TokenHome";
inline constexpr std::string_view kHomeParticle = "Effects/HomeParticle";
inline constexpr std::string_view kWinEffect = "Effects/Win";

// Dice faces 1 ... 6 (the folder "Dices/WhiteDice").
inline std::string DiceFace(int face) { return "Dices/WhiteDice/" + std::to_string(face); }
// Rolling frames of a colour (the folder "Dices/" + colour + "DiceAnimation").
inline constexpr int kDiceAnimationFrames = 8;
inline std::string DiceAnimationFrame(app::BoardColors color, int frame) {
    return "Dices/" + ColorName(color) + "DiceAnimation/" + std::to_string(frame);
}
inline constexpr std::string_view kDiceGlow = "Dices/DiceGlow";

// Seat panels.
inline std::string NamePlate(int themeNumber) { return "Panels/NamePlate/" + std::to_string(themeNumber); }
inline std::string LeftImage(app::BoardColors color) { return "Panels/Left/" + ColorName(color); }
inline std::string ScoreImage(app::BoardColors color) { return "Panels/Score/" + ColorName(color); }
inline constexpr std::string_view kDefaultProfile = "Profile/Default";
inline constexpr std::string_view kProfileFrame = "Profile/Frame";
inline constexpr std::string_view kTurnGlow = "Panels/TurnGlow";
inline constexpr std::string_view kTimerBar = "Panels/TimerBar";
inline constexpr std::string_view kChatButton = "Panels/Chat";
inline constexpr std::string_view kGiftButton = "Panels/Gift";
inline constexpr std::string_view kChatBubble = "Panels/ChatBubble";
inline constexpr std::string_view kBoosters = "Panels/Boosters";
inline constexpr std::string_view kDiceControlButton = "Panels/DiceControl";
inline constexpr std::string_view kFilledLife = "Lives/Filled";
inline constexpr std::string_view kEmptyLife = "Lives/Empty";

// Boxes of the game types.
inline constexpr std::string_view kMoveCountBox = "Panels/MoveCount";
inline constexpr std::string_view kMatchClockBox = "Panels/MatchClock";
inline constexpr std::string_view kDiceListPanel = "Panels/DiceList";

}  // namespace ludo::core::sprites
