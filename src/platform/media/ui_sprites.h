/*
 * Defines the path-like names under which pictures are looked up: fixed names as constants, and
 * names that depend on a colour, design, frame, face or theme through small functions that join
 * the parts. Colour numbers go through colorName, so the functions agree on spelling and on how
 * odd numbers are treated. allNames walks the constants and the valid ranges of the functions to
 * list the pictures, so a new name has to be added there too.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The names of the built-in pictures, so that screens name them through constants.
// Colours are `BoardColors` values (BLUE 0, YELLOW 1, GREEN 2, RED 3).
namespace ludo::platform::media::sprites {

// The position is the colour number, so the order must stay in step with the colour values; the
// spelling becomes part of picture names.
inline constexpr std::array<std::string_view, 4> kColorNames = {"BLUE", "YELLOW", "GREEN", "RED"};
// Designs are numbered from 0, so allNames lists 0, 1 and 2.
inline constexpr int kTokenDesigns = 3;
// Themes number the name plates, 0 and 1; board pictures are chosen by colour instead.
inline constexpr int kBoardThemes = 2;
// Frames are numbered from 0 to 7 for each colour, unlike the dice faces, which start at 1.
inline constexpr int kDiceRollingFrames = 8;

// Screens and pop-ups.
inline constexpr std::string_view kBackground = "UI/Background";
inline constexpr std::string_view kPanel = "UI/Panel";
inline constexpr std::string_view kPopup = "UI/Popup";
inline constexpr std::string_view kVeil = "UI/Veil";
inline constexpr std::string_view kButtonPrimary = "UI/ButtonPrimary";
inline constexpr std::string_view kButtonPrimaryPressed = "UI/ButtonPrimaryPressed";
inline constexpr std::string_view kButtonSecondary = "UI/ButtonSecondary";
inline constexpr std::string_view kButtonDanger = "UI/ButtonDanger";
inline constexpr std::string_view kInputField = "UI/InputField";
inline constexpr std::string_view kToggleOn = "UI/ToggleOn";
inline constexpr std::string_view kToggleOff = "UI/ToggleOff";
inline constexpr std::string_view kCheck = "UI/Check";
inline constexpr std::string_view kToast = "UI/Toast";
inline constexpr std::string_view kLoadingDice = "UI/LoadingDice";
inline constexpr std::string_view kTopBar = "UI/TopBar";
inline constexpr std::string_view kChatBubble = "UI/ChatBubble";
inline constexpr std::string_view kCoin = "UI/Coin";
inline constexpr std::string_view kWhite = "UI/White";
inline constexpr std::string_view kGlow = "UI/Glow";

// Top bar and settings icons (white glyph on a round button).
inline constexpr std::string_view kIconInfo = "Icon/Info";
inline constexpr std::string_view kIconPrize = "Icon/Prize";
inline constexpr std::string_view kIconChat = "Icon/Chat";
inline constexpr std::string_view kIconEmoji = "Icon/Emoji";
inline constexpr std::string_view kIconSettings = "Icon/Settings";
inline constexpr std::string_view kIconBack = "Icon/Back";
inline constexpr std::string_view kIconClose = "Icon/Close";
inline constexpr std::string_view kIconAddCash = "Icon/AddCash";
inline constexpr std::string_view kIconGift = "Icon/Gift";
inline constexpr std::string_view kIconLeave = "Icon/Leave";
inline constexpr std::string_view kIconMusic = "Icon/Music";
inline constexpr std::string_view kIconSound = "Icon/Sound";
inline constexpr std::string_view kIconVibration = "Icon/Vibration";

// The match: seat panels and effects.
inline constexpr std::string_view kSeatPanel = "Seat/Panel";
inline constexpr std::string_view kLifeFilled = "Seat/LifeFilled";
inline constexpr std::string_view kLifeEmpty = "Seat/LifeEmpty";
inline constexpr std::string_view kTimerBar = "Seat/TimerBar";
inline constexpr std::string_view kTimerBack = "Seat/TimerBack";
inline constexpr std::string_view kTurnGlow = "Seat/TurnGlow";
inline constexpr std::string_view kDiceGlow = "Seat/DiceGlow";
inline constexpr std::string_view kTokenHighlight = "Seat/TokenHighlight";

// Board markers and effects.
inline constexpr std::string_view kStepMarker =
    "Board/StepMarker";  // white: tinted in the token's colour
inline constexpr std::string_view kGate = "Board/Gate";
inline constexpr std::string_view kTokenJump = "Board/TokenJump";
inline constexpr std::string_view kTokenHomeEffect = "Board/TokenHomeEffect";
inline constexpr std::string_view kHomeParticle = "Board/HomeParticle";
inline constexpr std::string_view kWinEffect = "Board/WinEffect";
// The last of the single-picture constants that allNames lists by hand. One added here but not
// there still works by name, yet is missed by whatever goes through that list.
inline constexpr std::string_view kBoosters = "Board/Boosters";

// Dice faces, loaded as the folder "Dices/WhiteDice": face 1 ... 6.
inline constexpr std::string_view kDiceFaceFolder = "Dices/WhiteDice";

// Bare names without a folder: pass them through gift() to get the picture's name, so "Rose"
// becomes "Gift/Rose". The array size is written out, so it changes with the list.
inline constexpr std::array<std::string_view, 8> kGiftNames = {
    "Rose", "Heart", "Cake", "Trophy", "Crown", "Star", "Coffee", "Balloon"};
// "user" is the default picture; the others are the avatars a user may choose.
inline constexpr std::array<std::string_view, 7> kAvatarNames = {
    "user", "Avatar1", "Avatar2", "Avatar3", "Avatar4", "Avatar5", "Avatar6"};
// The same text as avatar("user"), given as a constant; allNames covers it through kAvatarNames.
inline constexpr std::string_view kDefaultAvatar = "user_icon/user";

// The mask keeps the index within the four names for any number: 5 gives YELLOW and -1 gives RED.
// A wrong colour therefore shows as another colour, not as an error or a missing picture.
inline std::string colorName(int color) {
    return std::string(kColorNames[static_cast<std::size_t>(color & 3)]);
}
// The board for the chosen colour: that colour in seat 0's corner (bottom left), the next
// colours in seat order.
inline std::string board(int color) {
    return "Board/" + colorName(color);
}
// The design comes before the colour in the name, the reverse of the parameter order: token(2, 1)
// is "Token/1/GREEN". The design is not checked, so one outside 0 to kTokenDesigns - 1 names a
// picture that allNames does not list.
inline std::string token(int color, int design) {
    return "Token/" + std::to_string(design) + "/" + colorName(color);
}
// Faces count from 1 as on a real die: diceFace(6) is "Dices/WhiteDice/6". The number is used as
// given, without a range check.
inline std::string diceFace(int face) {
    return std::string(kDiceFaceFolder) + "/" + std::to_string(face);
}
// Rolling frames, loaded as the folder "Dices/" + colour name + "DiceAnimation".
inline std::string diceRollingFolder(int color) {
    // The colour is joined on without a separator, as in "Dices/REDDiceAnimation".
    return "Dices/" + colorName(color) + "DiceAnimation";
}
// A frame's name is its folder plus the frame number, so red's first frame is
// "Dices/REDDiceAnimation/0". The caller keeps the frame below kDiceRollingFrames, as only the
// colour is wrapped.
inline std::string diceRolling(int color, int frame) {
    return diceRollingFolder(color) + "/" + std::to_string(frame);
}
// Takes a theme number, not a colour, and does not wrap it.
inline std::string namePlate(int theme) {
    return "NamePlate/" + std::to_string(theme);
}
// This and the next two differ only in their folder, so a seat's pictures match when they are
// given the same colour: for 0 they end in "BLUE".
inline std::string leftImage(int color) {
    return "Seat/Left/" + colorName(color);
}
inline std::string scoreImage(int color) {
    return "Seat/Score/" + colorName(color);
}
inline std::string photoFrame(int color) {
    return "Seat/Frame/" + colorName(color);
}
// Expects one of kGiftNames; other text is joined on unchecked.
inline std::string gift(std::string_view name) {
    return "Gift/" + std::string(name);
}
// Expects a bare name from kAvatarNames. A full name such as kDefaultAvatar would get the folder
// twice.
inline std::string avatar(std::string_view name) {
    return "user_icon/" + std::string(name);
}

// Every name above, for prewarming and for checks.
inline std::vector<std::string> allNames() {
    // The result holds 130 names: 47 constants, 15 for each of the four colours, 6 faces, 2 name
    // plates, 8 gifts and 7 avatars. kDiceFaceFolder is left out because it names a folder, not a
    // picture.
    std::vector<std::string> names;
    for (std::string_view name : {kBackground,
                                  kPanel,
                                  kPopup,
                                  kVeil,
                                  kButtonPrimary,
                                  kButtonPrimaryPressed,
                                  kButtonSecondary,
                                  kButtonDanger,
                                  kInputField,
                                  kToggleOn,
                                  kToggleOff,
                                  kCheck,
                                  kToast,
                                  kLoadingDice,
                                  kTopBar,
                                  kChatBubble,
                                  kCoin,
                                  kWhite,
                                  kGlow,
                                  kIconInfo,
                                  kIconPrize,
                                  kIconChat,
                                  kIconEmoji,
                                  kIconSettings,
                                  kIconBack,
                                  kIconClose,
                                  kIconAddCash,
                                  kIconGift,
                                  kIconLeave,
                                  kIconMusic,
                                  kIconSound,
                                  kIconVibration,
                                  kSeatPanel,
                                  kLifeFilled,
                                  kLifeEmpty,
                                  kTimerBar,
                                  kTimerBack,
                                  kTurnGlow,
                                  kDiceGlow,
                                  kTokenHighlight,
                                  kStepMarker,
                                  kGate,
                                  kTokenJump,
                                  kTokenHomeEffect,
                                  kHomeParticle,
                                  kWinEffect,
                                  kBoosters}) {
        // emplace_back builds the string in place; push_back would not compile, since a
        // string_view does not turn into a string implicitly.
        names.emplace_back(name);
    }
    // Each colour brings one board, three tokens, eight rolling frames and three seat pictures.
    for (int color = 0; color < 4; ++color) {
        names.push_back(board(color));
        for (int design = 0; design < kTokenDesigns; ++design)
            names.push_back(token(color, design));
        for (int frame = 0; frame < kDiceRollingFrames; ++frame)
            names.push_back(diceRolling(color, frame));
        names.push_back(leftImage(color));
        names.push_back(scoreImage(color));
        names.push_back(photoFrame(color));
    }
    // Starts at 1 and includes 6, to match diceFace.
    for (int face = 1; face <= 6; ++face) names.push_back(diceFace(face));
    for (int theme = 0; theme < kBoardThemes; ++theme) names.push_back(namePlate(theme));
    // The bare gift and avatar names go through the same functions that screens use, so the listed
    // names cannot drift from the requested ones.
    for (std::string_view name : kGiftNames) names.push_back(gift(name));
    for (std::string_view name : kAvatarNames) names.push_back(avatar(name));
    return names;
}

}  // namespace ludo::platform::media::sprites
