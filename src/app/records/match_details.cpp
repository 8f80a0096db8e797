/*
 * Finds seats by user id and converts a match to and from its stored text. Writing covers the
 * whole record, with seats delegated to toStoredJson, while reading restores a smaller set of
 * members over a default record. Member names must match between the two functions, because a name
 * that is not found leaves the default in place without an error.
 */
#include "app/records/match_details.h"

#include <algorithm>

#include "app/records/json_member_reader.h"
#include "app/records/record_json.h"

namespace ludo::app {
namespace {

// Serves both the changing and the read-only lookup.
template <typename Seats>
auto findSeat(Seats& seats, std::string_view id) -> decltype(seats.data()) {
    // A linear search over the seats. The result points into the vector, so adding or removing
    // seats can invalidate it; the constness of the list carries over to the pointer.
    const auto found = std::find_if(seats.begin(), seats.end(),
                                    [id](const PlayerDetails& seat) { return seat.userId == id; });
    return found != seats.end() ? &*found : nullptr;
}

}  // namespace

PlayerDetails* MatchDetails::GetPlayerDetails(std::string_view id) {
    return findSeat(playerDetails, id);
}

const PlayerDetails* MatchDetails::GetPlayerDetails(std::string_view id) const {
    return findSeat(playerDetails, id);
}

std::string toStoredText(const MatchDetails& details) {
    // A null JSON value becomes a list at the first push_back, so a match without seats is written
    // as null and not as []. The winners below work the same way.
    nlohmann::ordered_json seats = nullptr;
    for (const PlayerDetails& seat : details.playerDetails) seats.push_back(toStoredJson(seat));
    nlohmann::ordered_json winners = nullptr;
    for (const std::string& winner : details.winnersList) winners.push_back(winner);

    nlohmann::ordered_json json;
    json["roomId"] = details.roomId;
    json["tableId"] = details.tableId;
    json["playerDetails"] = std::move(seats);
    // Enumerations are stored as their numbers, so renumbering one would change the meaning of
    // records already stored.
    json["userChoosenColor"] = static_cast<int>(details.userChoosenColor);
    json["numberOfPlayers"] = details.numberOfPlayers;
    json["entryAmount"] = details.entryAmount;
    json["winnigAmount"] = details.winnigAmount;
    json["winnersList"] = std::move(winners);
    json["isQuickMode"] = details.isQuickMode;
    json["isRoomCreator"] = details.isRoomCreator;
    json["gameMode"] = static_cast<int>(details.gameMode);
    json["remainingTime"] = textOrNull(details.remainingTime);
    json["currentTournamentRound"] = details.currentTournamentRound;
    json["RoomTime"] = textOrNull(details.RoomTime);
    json["RoomType"] = textOrNull(details.RoomType);
    json["commision"] = details.commision;
    return dumpRecordJson(json);
}

RecordRead<MatchDetails> readMatchDetails(std::string_view text) {
    return readRecord<MatchDetails>(text, [](JsonMemberReader& reader, MatchDetails& details) {
        reader.readText("roomId", details.roomId);
        reader.readText("tableId", details.tableId);
        reader.readInt("numberOfPlayers", details.numberOfPlayers);
        reader.readBool("isQuickMode", details.isQuickMode);
        reader.readBool("isRoomCreator", details.isRoomCreator);
        // A mode of 4 reads as TOURNAMENT; 5 is out of range and makes the whole read fail, not
        // just this member.
        reader.readEnum("gameMode", details.gameMode, gameModeCount);
        reader.readEnum("userChoosenColor", details.userChoosenColor, boardColorsCount);
    });
}

}  // namespace ludo::app
