#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "app/records/game_mode.h"
#include "app/records/match_details.h"
#include "app/records/player_progress_data.h"

namespace ludo::app {
class GlobalGameManager;
}

namespace ludo::match_ui {

// The rules both forms of the result screen share: who won, the win and loss counters,
// the upload of the counters, the analytics event and the start of the screen.
class MatchResult {
  public:
    MatchResult() = delete;

    // The user won when the finishing order is not empty and starts with the user's id.
    static bool IsWinner(const app::MatchDetails& match, std::string_view userId);
    // Adds one win or one loss to the counters of the match's mode, quick or not.
    static void AddToCounters(app::PlayerProgressData& progress, app::GameMode mode,
                              bool isQuickMode, bool won);
    static int Wins(const app::PlayerProgressData& progress, app::GameMode mode, bool isQuickMode);
    static int Losses(const app::PlayerProgressData& progress, app::GameMode mode,
                      bool isQuickMode);
    // Stores the progress record and sends it to the account API.
    static void Upload(app::GlobalGameManager& controller);
    // The end-of-match event of the mode with "win" or "lose"; nothing for tournaments.
    static void LogAnalytics(app::GameMode mode, bool won);
    // "1st", "2nd", "3rd" for the first three places, "4th" for any other.
    static std::string RankText(int place);
    // The start of either form: the socket client stops, the screen is filled
    // (`showPlayersDetails`), the match stops.
    static void StartScreen(const std::function<void()>& showPlayersDetails);
};

}  // namespace ludo::match_ui
