/*
 * Routes the result screen's buttons and back key to one exit, which loads the menu through the
 * current MatchControl and does nothing when there is none; other button names are only logged.
 */
#include "match_ui/result_screen.h"

#include "match_ui/match_control.h"
#include "platform/log/log.h"

namespace ludo::match_ui {

namespace {
void leaveForTheGamesMenu() {
    if (MatchControl* match = MatchControl::current())
        match->LoadMainMenu(app::MainMenuScreens::LudoMenu);
}
}  // namespace

void ResultScreen::OnClickOnButton(const std::string& eventName) {
    if (eventName == "back" || eventName == "home") {
        leaveForTheGamesMenu();
    } else {
        log::info("UnHandlled Event found in WinnerScreen = " + eventName);
    }
}

bool ResultScreen::OnBackAction() {
    leaveForTheGamesMenu();
    return true;
}

}  // namespace ludo::match_ui
