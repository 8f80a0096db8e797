/*
 * Numbers the in-match screens and turns a number into its name by table lookup.
 */
#pragma once

#include <array>
#include <string_view>

namespace ludo::app {

// The screens shown over the board of a match.
enum class InGameScreens : int {
    SocketMessage = 0,
    SearchingScreen = 1,
    LoadingScreen = 2,
    WinnerScreen = 3,
    JoinRequest_msg = 4,
    Message = 5,
    Gift = 6,
    Chat = 7,
    pending = 8,
    PlayWithFriends = 9,
    Settings = 10,
};

inline constexpr int inGameScreensCount = 11;

// Entries stand in the order of the enum's values, as the value is the index; a name left out
// would leave the last entry empty.
inline constexpr std::array<std::string_view, inGameScreensCount> inGameScreensNames{
    "SocketMessage",   "SearchingScreen", "LoadingScreen", "WinnerScreen",
    "JoinRequest_msg", "Message",         "Gift",          "Chat",
    "pending",         "PlayWithFriends", "Settings",
};

constexpr std::string_view InGameScreensName(InGameScreens screen) {
    return inGameScreensNames[static_cast<int>(screen)];
}

}  // namespace ludo::app
