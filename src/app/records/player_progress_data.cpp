/*
 * Converts the win grid and the two profile texts to and from JSON. The stored list is flat, so
 * writing flattens the grid, while reading flattens the record's grid, lets the reader overwrite
 * the cells and copies them back. Both directions depend on the same index formula.
 */
#include "app/records/player_progress_data.h"

#include "app/records/json_member_reader.h"
#include "app/records/record_json.h"

namespace ludo::app {
namespace {

constexpr int cellCount = gameModeCount * matchCountersCount;
using Cells = std::array<int, cellCount>;

// The grid as one list in row order: cell (r, c) at 4·r + c.
Cells flatten(const PlayerProgressData::Grid& grid) {
    Cells cells{};
    for (int row = 0; row < gameModeCount; ++row) {
        for (int column = 0; column < matchCountersCount; ++column) {
            // With four counters per row, row 2 and column 3 land at 2 * 4 + 3 = 11.
            cells[row * matchCountersCount + column] = grid[row][column];
        }
    }
    return cells;
}

void unflatten(const Cells& cells, PlayerProgressData::Grid& grid) {
    for (int row = 0; row < gameModeCount; ++row) {
        for (int column = 0; column < matchCountersCount; ++column) {
            grid[row][column] = cells[row * matchCountersCount + column];
        }
    }
}

}  // namespace

std::string toStoredText(const PlayerProgressData& data) {
    nlohmann::ordered_json json;
    json["profilePicture"] = data.profilePicture;
    json["socialId"] = data.socialId;
    json["winMatches"] = flatten(data.winMatches);
    return dumpRecordJson(json);
}

RecordRead<PlayerProgressData> readPlayerProgressData(std::string_view text) {
    return readRecord<PlayerProgressData>(
        text, [](JsonMemberReader& reader, PlayerProgressData& data) {
            reader.readText("profilePicture", data.profilePicture);
            reader.readText("socialId", data.socialId);
            // Starting from the record's current cells keeps the grid unchanged when the text has
            // no winMatches member.
            Cells cells = flatten(data.winMatches);
            reader.readIntList("winMatches", cells);
            unflatten(cells, data.winMatches);
        });
}

}  // namespace ludo::app
