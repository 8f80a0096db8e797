/*
 * Numbers the menu's screens and turns a number into its name by table lookup; the menu controller
 * uses the number as a screen's type and the name to find its template and title.
 */
#pragma once

#include <array>
#include <string_view>

namespace ludo::app {

// The menu screens. The template of each is registered under its name.
enum class MainMenuScreens : int {
    Splash = 0,
    MainMenu = 1,
    ColorSelection = 2,
    Message = 3,
    LoadingScreen = 4,
    Profile = 5,
    Registration = 6,
    FetchingData = 7,
    Support = 8,
    PlayerProfileMenu = 9,
    Wallet = 10,
    Tournament = 11,
    Settings = 12,
    PayoutManagement = 13,
    KYC = 14,
    HowToPlay = 15,
    TransactionHistory = 16,
    LeaderBoard = 17,
    OfflineColorSelection = 18,
    SpinWheel = 19,
    RefferRecord = 20,
    // Opened with the MainMenu template, though under its own name and number.
    LudoMenu = 21,
    Notifications = 22,
    History = 23,
    Privacy = 24,
    AssetStore = 25,
    BuddyScreen = 26,
    LocalPlayerSelection = 27,
};

inline constexpr int mainMenuScreensCount = 28;

// The order must follow the enum, whose value is the index here: Wallet = 10 reads the eleventh
// name. A new screen needs a value, a name and a higher count; without the name the last entry is
// an empty string.
inline constexpr std::array<std::string_view, mainMenuScreensCount> mainMenuScreensNames{
    "Splash",
    "MainMenu",
    "ColorSelection",
    "Message",
    "LoadingScreen",
    "Profile",
    "Registration",
    "FetchingData",
    "Support",
    "PlayerProfileMenu",
    "Wallet",
    "Tournament",
    "Settings",
    "PayoutManagement",
    "KYC",
    "HowToPlay",
    "TransactionHistory",
    "LeaderBoard",
    "OfflineColorSelection",
    "SpinWheel",
    "RefferRecord",
    "LudoMenu",
    "Notifications",
    "History",
    "Privacy",
    "AssetStore",
    "BuddyScreen",
    "LocalPlayerSelection",
};

constexpr std::string_view MainMenuScreensName(MainMenuScreens screen) {
    return mainMenuScreensNames[static_cast<int>(screen)];
}

}  // namespace ludo::app
