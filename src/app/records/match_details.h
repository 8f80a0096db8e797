#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/records/board_colors.h"
#include "app/records/game_mode.h"
#include "app/records/player_details.h"
#include "app/records/record_read.h"

namespace ludo::app {

// The match being set up or played. Seats and the finishing order start empty
// (written as null); the tournament and room texts start unset (null).
struct MatchDetails {
    std::string roomId;
    std::string tableId;
    std::vector<PlayerDetails> playerDetails;
    BoardColors userChoosenColor = BoardColors::BLUE;
    int numberOfPlayers = 2;
    std::string entryAmount = "0";
    std::string winnigAmount = "0";
    std::vector<std::string> winnersList;
    bool isQuickMode = false;
    bool isRoomCreator = false;
    GameMode gameMode = GameMode::OFFLINE;
    std::optional<std::string> remainingTime;
    int currentTournamentRound = 0;
    std::optional<std::string> RoomTime;
    std::optional<std::string> RoomType;
    double commision = 0;

    // The first seat of the user `id`, or none.
    PlayerDetails* GetPlayerDetails(std::string_view id);
    const PlayerDetails* GetPlayerDetails(std::string_view id) const;
};

std::string toStoredText(const MatchDetails& details);

// Reads back the room and table, the seat count, both flags, the mode and the
// user's colour; everything else keeps its default.
RecordRead<MatchDetails> readMatchDetails(std::string_view text);

}  // namespace ludo::app
