/*
 * Fills the match's hook table with callbacks that open, query and adjust its screens. The
 * callbacks capture nothing and look up InGameUiManager::instance when they run, so Fill may be
 * called before that object exists. With no instance, requests do nothing and the two queries fall
 * back to fixed answers.
 */
#include "match_ui/match_screen_hooks.h"

#include "match_ui/in_game_ui_manager.h"

namespace ludo::match_ui {

using app::InGameScreens;

void MatchScreenHooks::Fill(core::MatchHooks& hooks) {
    hooks.destroyGameHidePanelAfter = [](double seconds) {
        if (InGameUiManager::instance)
            InGameUiManager::instance->WaitAndDestroyGameHidePanel(static_cast<float>(seconds));
    };
    hooks.toggleLeaveRoomButton = [](bool isShow) {
        if (InGameUiManager::instance) InGameUiManager::instance->ToggleLeaveRoomButton(isShow);
    };
    // The list passed in is ignored, since both result forms read the finishing order from the
    // match details. Building either form counts the match, so a request made while the screen is
    // open is dropped.
    hooks.showWinnerScreen = [](const std::vector<std::string>&) {
        InGameUiManager* screens = InGameUiManager::instance;
        if (screens && !screens->IsScreenActive(InGameScreens::WinnerScreen)) {
            screens->ShowScreen(InGameScreens::WinnerScreen);
        }
    };
    hooks.isWinnerScreenOpen = [] {
        return InGameUiManager::instance &&
               InGameUiManager::instance->IsScreenActive(InGameScreens::WinnerScreen);
    };
    // Without a screen controller taps are allowed, while isWinnerScreenOpen then answers false.
    hooks.canClickOnToken = [] {
        return !InGameUiManager::instance || InGameUiManager::instance->CanClickOnToken();
    };
    hooks.showBoardDiceGlow = [](bool isShow) {
        if (InGameUiManager::instance) InGameUiManager::instance->ShowBoardDiceGlow(isShow);
    };
    hooks.openChat = [] {
        if (InGameUiManager::instance) InGameUiManager::instance->ShowScreen(InGameScreens::Chat);
    };
    hooks.openGift = [](core::PlayerScript&) {
        if (InGameUiManager::instance) InGameUiManager::instance->ShowScreen(InGameScreens::Gift);
    };
}

}  // namespace ludo::match_ui
