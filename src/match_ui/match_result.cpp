/*
 * Turns the end of a match into a win or a loss, counts it in the player's progress, reports it
 * and prepares the result screen. The methods keep no state of their own: counting changes only
 * the record passed in, and sending it is the separate step Upload, which has to come after.
 */
#include "match_ui/match_result.h"

#include "app/controller/global_game_manager.h"
#include "app/screens/analytics_hook.h"
#include "match_ui/match_control.h"
#include "online/socket_controller.h"

namespace ludo::match_ui {

using app::GameMode;
using app::MatchCounters;

// Only the first entry of the list counts as the winner, so second place is a loss here. An empty
// list gives false for everyone.
bool MatchResult::IsWinner(const app::MatchDetails& match, std::string_view userId) {
    return !match.winnersList.empty() && match.winnersList.front() == userId;
}

void MatchResult::AddToCounters(app::PlayerProgressData& progress, GameMode mode, bool isQuickMode,
                                bool won) {
    // One column for each pair of result and variant: a lost quick match adds 1 to QuickLose in
    // the row of its mode.
    const MatchCounters column =
        won ? (isQuickMode ? MatchCounters::QuickWin : MatchCounters::ClassicWin)
            : (isQuickMode ? MatchCounters::QuickLose : MatchCounters::ClassicLose);
    ++progress.count(mode, column);
}

// Reads the same column that AddToCounters raises for a win, so the two choices must stay in step.
int MatchResult::Wins(const app::PlayerProgressData& progress, GameMode mode, bool isQuickMode) {
    return progress.count(mode, isQuickMode ? MatchCounters::QuickWin : MatchCounters::ClassicWin);
}

int MatchResult::Losses(const app::PlayerProgressData& progress, GameMode mode, bool isQuickMode) {
    return progress.count(mode,
                          isQuickMode ? MatchCounters::QuickLose : MatchCounters::ClassicLose);
}

void MatchResult::Upload(app::GlobalGameManager& controller) {
    controller.SetPlayerProgressData(controller.playerProgressData, true);
}

void MatchResult::LogAnalytics(GameMode mode, bool won) {
    const std::string result = won ? "win" : "lose";
    switch (mode) {
        case GameMode::OFFLINE:
        case GameMode::LOCAL_PLAYER:
            app::AnalyticsHook::Log("PracticeMode", "PracticeModeEnd", {result});
            break;
        case GameMode::ONLINE:
            app::AnalyticsHook::Log("Online_Multiplayer", "OnlineMultiplayer_End",
                                    {result, "source"});
            break;
        case GameMode::PlAY_WITH_FRIENDS:
            app::AnalyticsHook::Log("Play_With_Friends", "PlayWithFriends_End", {result});
            break;
        // Tournaments are not reported here.
        case GameMode::TOURNAMENT:
            break;
    }
}

// `place` counts from 0, so 0 gives "1st". Anything outside 0 to 2 reads "4th".
std::string MatchResult::RankText(int place) {
    switch (place) {
        case 0:
            return "1st";
        case 1:
            return "2nd";
        case 2:
            return "3rd";
        default:
            return "4th";
    }
}

// The order is fixed: reset the socket state, fill in the players, then stop the game. The
// callback must not be empty, as calling an empty std::function throws and the game would not be
// stopped.
void MatchResult::StartScreen(const std::function<void()>& showPlayersDetails) {
    if (online::SocketController::instance) {
        online::SocketController::instance->SetSocketState(online::SocketState::NULL_STATE);
    }
    showPlayersDetails();
    if (MatchControl* match = MatchControl::current()) match->StopGame();
}

}  // namespace ludo::match_ui
