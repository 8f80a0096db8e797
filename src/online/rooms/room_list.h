#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "online/rooms/room_data.h"

namespace ludo::online {

// The rooms of one "/getRoomDetails" answer: one list per seat count (2, 3, 4), each
// sorted by entry fee (equal fees keep the server's order), and the id of the private
// room type.
class RoomList {
  public:
    static constexpr int kMinPlayers = 2;
    static constexpr int kMaxPlayers = 4;

    // Entry × players − entry × players × commission / 100.
    static double Prize(double entry, int players, double commission);

    // Replaces the lists with those of `answer`. Returns the message to show when the
    // answer cannot be used ("Server response not found", "Serevr response not valid.").
    std::optional<std::string> Read(std::string_view answer);

    // The rooms for `players` seats; empty for any other count.
    const std::vector<RoomData>& rooms(int players) const;
    const std::string& friendRoom() const { return friendRoom_; }

  private:
    std::array<std::vector<RoomData>, kMaxPlayers - kMinPlayers + 1> lists_;
    std::string friendRoom_;
};

}  // namespace ludo::online
