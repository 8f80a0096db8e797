#pragma once

#include <string>

namespace ludo::online {

// One public room a match server offers.
struct RoomData {
    std::string roomId;
    std::string roomName;
    double entryAmount = 0;
    // Entry × seats less the commission on it.
    double winningAmount = 0;
    // In percent.
    double commission = 0;
    // Players waiting in the room now.
    int playercount = 0;
    // Timer games: the match length in seconds.
    std::string RoomTime;
    std::string RoomType;
    // Contains "Inactive" when the room is closed.
    std::string status;
};

}  // namespace ludo::online
