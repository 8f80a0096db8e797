#pragma once

#include <array>
#include <string>
#include <string_view>

#include "app/records/game_mode.h"
#include "app/records/match_counters.h"
#include "app/records/record_read.h"

namespace ludo::app {

// The user's win counters: one row per `GameMode`, one column per `MatchCounters`.
struct PlayerProgressData {
    using Row = std::array<int, matchCountersCount>;
    using Grid = std::array<Row, gameModeCount>;

    std::string profilePicture = "user";
    std::string socialId;
    Grid winMatches{};

    int& count(GameMode mode, MatchCounters counter) {
        return winMatches[static_cast<int>(mode)][static_cast<int>(counter)];
    }
    int count(GameMode mode, MatchCounters counter) const {
        return winMatches[static_cast<int>(mode)][static_cast<int>(counter)];
    }

    bool operator==(const PlayerProgressData&) const = default;
};

// The stored text; the grid is one flat list in row order, cell (r, c) at 4·r + c.
std::string toStoredText(const PlayerProgressData& data);

// Reads the avatar, the social id and, when present, the 20 cells of the grid; a
// grid of fewer than 20 numbers fails the whole read.
RecordRead<PlayerProgressData> readPlayerProgressData(std::string_view text);

}  // namespace ludo::app
